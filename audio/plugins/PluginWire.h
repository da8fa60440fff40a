// The bytes the plugin host's two sides exchange and its scan cache keeps: little records of numbers
// and strings, read back with every length checked against what is left, so that a broken or crafted
// record is refused in words instead of allocated.
#pragma once

#include "audio/plugins/PluginDescription.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace plugins {

// Raised by a reader that meets a record it cannot take.
class EPluginWireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TWireWriter {
public:
    void U32(std::uint32_t value);
    void I64(std::int64_t value);
    void F32(float value);
    void Text(const std::string& text);
    void Description(const TPluginDescription& description);
    const std::string& Bytes() const { return FBytes; }

private:
    std::string FBytes;
};

class TWireReader {
public:
    TWireReader(const char* data, std::size_t size) : FData(data), FLeft(size) {}
    explicit TWireReader(const std::string& bytes) : TWireReader(bytes.data(), bytes.size()) {}
    std::uint32_t U32();
    std::int64_t I64();
    float F32();
    std::string Text();
    // A count of items that each take at least itemBytes: more than what is left can hold is refused.
    std::uint32_t Count(std::size_t itemBytes);
    TPluginDescription Description();
    bool AtEnd() const { return FLeft == 0; }

private:
    void Take(void* into, std::size_t bytes);
    const char* FData;
    std::size_t FLeft;
};

} // namespace plugins
