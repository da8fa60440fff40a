/*
 * Turns numbers, texts and whole plugin descriptions into a flat run of bytes and back. The writer
 * appends to one string; the reader moves a pointer over memory it does not own, so those bytes
 * must outlive it. Records carry no field names or type marks, so fields have to be read in the
 * order they were written. Numbers are copied in the machine's own byte order, which suits two
 * processes on one machine.
 */
#include "audio/plugins/PluginWire.h"

#include <cstring>

namespace plugins {

namespace {
// Longer than any name, URI or path a plugin has: a longer one is a broken record.
constexpr std::uint32_t MaxText = 64 * 1024;
} // namespace

void TWireWriter::U32(std::uint32_t value) {
    FBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void TWireWriter::I64(std::int64_t value) {
    FBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void TWireWriter::F32(float value) {
    FBytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void TWireWriter::Text(const std::string& text) {
    // Cut to the limit that TWireReader::Text accepts: a text of 70000 bytes goes out as its first
    // 65536, since the full length would make the whole record be refused.
    const std::string kept = text.size() > MaxText ? text.substr(0, MaxText) : text;
    U32(std::uint32_t(kept.size()));
    FBytes += kept;
}

// The layout is this order of calls and nothing else: a field added, dropped or moved here needs
// the same change in TWireReader::Description, or the fields after it are read from the wrong
// bytes.
void TWireWriter::Description(const TPluginDescription& d) {
    U32(std::uint32_t(d.Format));
    for (const std::string* text :
         {&d.Reference, &d.Label, &d.Library, &d.Name, &d.Maker, &d.Category, &d.Problem})
        Text(*text);
    U32(d.AudioInputs);
    U32(d.AudioOutputs);
    U32(std::uint32_t(d.Controls.size()));
    for (const TPluginControl& c : d.Controls) {
        U32(c.Index);
        Text(c.Symbol);
        Text(c.Name);
        Text(c.Unit);
        // The five switches share one number: an output that reports latency goes out as 1 + 16 =
        // 17.
        U32((c.Output ? 1u : 0u) | (c.Logarithmic ? 2u : 0u) | (c.Integer ? 4u : 0u) | (c.Toggled ? 8u : 0u) |
            (c.ReportsLatency ? 16u : 0u));
        F32(c.Minimum);
        F32(c.Maximum);
        F32(c.Default);
        U32(std::uint32_t(c.ScalePoints.size()));
        for (const TPluginScalePoint& point : c.ScalePoints) {
            Text(point.Label);
            F32(point.Value);
        }
    }
    U32(std::uint32_t(d.Presets.size()));
    for (const TPluginPreset& preset : d.Presets) {
        Text(preset.Name);
        U32(std::uint32_t(preset.Values.size()));
        for (const TPluginSetting& value : preset.Values) {
            Text(value.Symbol);
            F32(value.Value);
        }
    }
}

// The length is checked before anything moves, so a refused read leaves the position as it was.
// Copying with memcpy also means that a number may start at any byte, as it does after a text of
// odd length.
void TWireReader::Take(void* into, std::size_t bytes) {
    if (bytes > FLeft) throw EPluginWireError("The record ends before its data.");
    std::memcpy(into, FData, bytes);
    FData += bytes;
    FLeft -= bytes;
}

std::uint32_t TWireReader::U32() {
    std::uint32_t value;
    Take(&value, sizeof value);
    return value;
}

std::int64_t TWireReader::I64() {
    std::int64_t value;
    Take(&value, sizeof value);
    return value;
}

float TWireReader::F32() {
    float value;
    Take(&value, sizeof value);
    return value;
}

std::string TWireReader::Text() {
    const std::uint32_t size = U32();
    if (size > MaxText || size > FLeft) throw EPluginWireError("The record holds a text longer than itself.");
    std::string text(FData, size);
    FData += size;
    FLeft -= size;
    return text;
}

std::uint32_t TWireReader::Count(std::size_t itemBytes) {
    const std::uint32_t count = U32();
    // Dividing what is left, rather than multiplying the count, cannot overflow: with 100 bytes
    // left and 36 an item, 100 / 36 = 2, so a count of 3 is refused.
    if (itemBytes == 0 || count > FLeft / itemBytes)
        throw EPluginWireError("The record counts more items than it holds.");
    return count;
}

TPluginDescription TWireReader::Description() {
    TPluginDescription d;
    const std::uint32_t format = U32();
    if (format > std::uint32_t(TPluginFormat::Ladspa))
        throw EPluginWireError("The record names an unknown plugin kind.");
    d.Format = TPluginFormat(format);
    for (std::string* text : {&d.Reference, &d.Label, &d.Library, &d.Name, &d.Maker, &d.Category, &d.Problem})
        *text = Text();
    d.AudioInputs = U32();
    d.AudioOutputs = U32();
    // A control takes at least its index, three empty texts, its flags, three values and a count.
    const std::uint32_t controls = Count(9 * 4);
    d.Controls.resize(controls);
    for (TPluginControl& c : d.Controls) {
        c.Index = U32();
        c.Symbol = Text();
        c.Name = Text();
        c.Unit = Text();
        const std::uint32_t flags = U32();
        c.Output = flags & 1;
        c.Logarithmic = flags & 2;
        c.Integer = flags & 4;
        c.Toggled = flags & 8;
        c.ReportsLatency = flags & 16;
        c.Minimum = F32();
        c.Maximum = F32();
        c.Default = F32();
        c.ScalePoints.resize(Count(2 * 4));
        for (TPluginScalePoint& point : c.ScalePoints) {
            point.Label = Text();
            point.Value = F32();
        }
    }
    // A preset takes at least an empty name and a count; a value an empty symbol and its number.
    d.Presets.resize(Count(2 * 4));
    for (TPluginPreset& preset : d.Presets) {
        preset.Name = Text();
        preset.Values.resize(Count(2 * 4));
        for (TPluginSetting& value : preset.Values) {
            value.Symbol = Text();
            value.Value = F32();
        }
    }
    return d;
}

} // namespace plugins
