/*
 * Turns host, port, protocol and address texts into numbers, settling whatever the text itself
 * decides before a name lookup is tried. ResolveHost shows the pattern: IsDottedIP tells whether
 * ParseDottedAddress applies, IPv6Literal catches the addresses that are refused, and what remains
 * goes to NameResolver. ResolvePort and ResolveProto go by the first character, a digit meaning a
 * number and not a name. Failures end in ESocketException, and a failed host, port or protocol
 * lookup sets the Winsock error code before it throws.
 */
#include "net/Resolution.h"

#include "net/NameResolver.h"
#include "net/NetExceptions.h"
#include "net/WinsockBinding.h"
#include "net/WinsockErrors.h"
#include "platform/rtl/StrUtils.h"

#include <arpa/inet.h>

#include <cstring>

namespace resolution_detail {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace resolution_detail

bool IsDottedIP(std::string_view Text) {
    using resolution_detail::IsDigit;
    std::size_t i = 0;
    while (i < Text.size() && Text[i] == ' ')
        ++i;
    // The dot branch below looks only at the character after a dot, so a dot with no group before
    // it has to be caught here.
    if (i < Text.size() && Text[i] == '.') return false;
    int dots = 0;
    long long group = 0;
    bool digits = false;
    for (; i < Text.size(); ++i) {
        const char c = Text[i];
        if (IsDigit(c)) {
            // The cap keeps a long run of digits from overflowing and is still far above 255, so
            // the group is refused all the same.
            group = std::min<long long>(group * 10 + (c - '0'), 100000);
            digits = true;
        } else if (c == '.') {
            ++dots;
            // Requiring a digit after each dot refuses "1..2.3" and "1.2.3." as well as a blank
            // inside the address.
            if (dots > 3 || group > 255 || i + 1 >= Text.size() || !IsDigit(Text[i + 1])) return false;
            group = 0;
        } else {
            for (std::size_t k = i; k < Text.size(); ++k)
                if (Text[k] != ' ') return false;
            break;
        }
    }
    return digits && dots == 3 && group <= 255;
}

// A text without leading digits gives 0, so callers that must tell "0" from no number check the
// first character themselves.
long long ParseDecimal(std::string_view Text) {
    std::size_t i = 0;
    while (i < Text.size() && Text[i] == ' ')
        ++i;
    long long value = 0;
    for (; i < Text.size() && resolution_detail::IsDigit(Text[i]); ++i) {
        value = value * 10 + (Text[i] - '0');
        if (value > 0xFFFFFFFFLL) value = 0xFFFFFFFFLL + 1; // saturate: callers range-check
    }
    return value;
}

std::uint32_t ParseDottedAddress(std::string_view Text) {
    const std::string trimmed = Trim(Text);
    in_addr addr{};
    if (inet_pton(AF_INET, trimmed.c_str(), &addr) != 1) return 0xFFFFFFFFu;
    return addr.s_addr;
}

std::string DottedAddress(std::uint32_t Address) {
    // The bytes are taken in memory order, which is network order, so the result does not depend
    // on the byte order of the machine.
    const auto* b = reinterpret_cast<const std::uint8_t*>(&Address);
    return std::to_string(b[0]) + "." + std::to_string(b[1]) + "." + std::to_string(b[2]) + "." +
           std::to_string(b[3]);
}

std::string IPv6Literal(std::string_view Text, std::uint8_t (*Bytes)[16]) {
    if (Text.size() >= 2 && Text.front() == '[' && Text.back() == ']') Text = Text.substr(1, Text.size() - 2);
    // Only a literal with a colon: a bare IPv4 address is no IPv6 one.
    if (Text.find(':') == std::string_view::npos) return std::string();
    // inet_pton needs a terminated string, which a view into a longer text does not give.
    const std::string literal(Text);
    in6_addr address{};
    if (::inet_pton(AF_INET6, literal.c_str(), &address) != 1) return std::string();
    // Reached only for a valid literal; for any other text the caller's array stays as it was.
    if (Bytes) std::memcpy(*Bytes, &address, sizeof address);
    return literal;
}

std::uint32_t ResolveHost(const std::string& Host) {
    if (Host.empty()) throw ESocketException("Winsock Resolve Host: '" + Host + "' Invalid Hostname.");
    if (IsDottedIP(Host)) {
        const std::uint32_t address = ParseDottedAddress(Host);
        if (address == 0xFFFFFFFFu && Host != "255.255.255.255")
            throw ESocketException("Winsock Resolve Host: '" + Host + "' Invalid IP address.");
        return address;
    }
    if (!IPv6Literal(Host).empty()) {
        // Not a name: looked up, it would fail with a message about a name nobody typed.
        WSASetLastError(WSAEAFNOSUPPORT);
        throw ESocketException("Winsock Resolve Host: '" + Host +
                               "' is an IPv6 address, and only an IPv4 address or a name is taken here.");
    }
    TWinsockCall call;
    std::vector<std::uint32_t> addresses;
    int error = 0;
    if (!NameResolver().LookupHost(Host, addresses, error)) {
        WSASetLastError(error);
        throw ESocketException("Winsock Resolve Host: Cannot convert host address '" + Host + "' - " +
                               WinsockErrorWithCode(error));
    }
    // The first address is taken, which relies on LookupHost succeeding only with at least one
    // entry.
    return addresses.front();
}

// Proto is required even for a numeric port, because it is checked before the port is looked at.
std::uint16_t ResolvePort(const std::string& Port, const std::string& Proto) {
    if (Port.empty()) throw ESocketException("Winsock Resolve Port: Invalid Port.");
    if (Proto.empty()) throw ESocketException("Winsock Resolve Port: Invalid Proto.");
    auto cannotConvert = [&](int error) {
        return ESocketException("Winsock Resolve Port: Cannot convert port '" + Port + "' - " +
                                WinsockErrorWithCode(error));
    };
    if (resolution_detail::IsDigit(Port[0])) {
        // Digits only, and a value a port can hold: "80abc" or "70000" are no ports.
        for (char c : Port)
            if (!resolution_detail::IsDigit(c)) throw cannotConvert(WSAEINVAL);
        // A very long number saturates in ParseDecimal and is refused by the range check; without
        // that check 65536 would become port 0 in the cast.
        const long long value = ParseDecimal(Port);
        if (value > 65535) throw cannotConvert(WSAEINVAL);
        return static_cast<std::uint16_t>(value);
    }
    TWinsockCall call;
    std::uint16_t port = 0;
    if (!NameResolver().LookupService(Port, Proto, port)) {
        WSASetLastError(WSANO_DATA);
        throw cannotConvert(WSANO_DATA);
    }
    return port;
}

int ResolveProto(const std::string& Proto) {
    if (Proto.empty()) throw ESocketException("Winsock Resolve Proto: Invalid Protocol.");
    // ParseDecimal can return 4294967296, which an int cannot hold, hence the limit before the
    // cast.
    if (resolution_detail::IsDigit(Proto[0]))
        return static_cast<int>(std::min<long long>(ParseDecimal(Proto), 0x7FFFFFFF));
    const std::string name = LowerCase(Trim(Proto));
    // These three are answered without a lookup; trimming and lower-casing come first, so " TCP "
    // also gives 6.
    if (name == "tcp") return 6;
    if (name == "udp") return 17;
    if (name == "raw") return 255;
    TWinsockCall call;
    int number = 0;
    if (!NameResolver().LookupProtocol(name, number)) {
        WSASetLastError(WSANO_DATA);
        throw ESocketException("Winsock Resolve Proto: Cannot convert protocol '" + name + "' - " +
                               WinsockErrorWithCode(WSANO_DATA));
    }
    return number;
}

std::string LocalHostName() {
    TWinsockCall call;
    std::string name;
    int error = 0;
    if (!NameResolver().HostName(name, error)) throw ESocketException("Winsock Get Host Name failed");
    return name;
}
