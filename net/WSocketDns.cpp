// Name look-ups of the socket that do not block: they run on a worker thread and their replies
// arrive as messages on the socket's window.
#include "net/NameResolver.h"
#include "net/NetExceptions.h"
#include "net/Resolution.h"
#include "net/WSocket.h"
#include "net/WinsockBinding.h"
#include "net/WinsockErrors.h"
#include "platform/rtl/StringList.h"
#include "platform/win/WinUser.h"

#include <map>
#include <mutex>
#include <thread>

namespace wsocket_dns_detail {

// The outcome of one look-up on its way between threads. The worker stores it in Replies under its
// handle and posts a message with that handle; the handler on the window's side takes it out
// again. The synchronous look-up uses the same type without the table.
struct Reply {
    int error = 0;
    std::vector<std::string> results; // addresses in dotted form, or a host name and its aliases
};

// Guards NextHandle and the table. It is not recursive, so TakeReply must not be called while it
// is held.
std::mutex Lock;
// Starts at 1 because a handle of 0 means that no look-up is pending.
std::uint64_t NextHandle = 1;
// Takes no lock itself; the caller must hold Lock for as long as it uses the reference.
std::map<std::uint64_t, Reply>& Replies() {
    static std::map<std::uint64_t, Reply> replies;
    return replies;
}

// Removes the reply as it returns it, so each is delivered once. An unknown handle gives an empty
// reply whose error is 0, which is not a success.
Reply TakeReply(std::uint64_t handle) {
    std::lock_guard lock(Lock);
    Reply reply;
    auto it = Replies().find(handle);
    if (it != Replies().end()) {
        reply = std::move(it->second);
        Replies().erase(it);
    }
    return reply;
}

// Touches no socket member, so it can run on a worker or on the caller's thread.
Reply LookUp(bool reverse, std::uint32_t address, const std::string& host) {
    Reply reply;
    if (reverse) {
        std::string name;
        std::vector<std::string> aliases;
        if (NameResolver().LookupAddress(address, name, aliases, reply.error)) {
            // The name goes in before the aliases because callers take the first entry as the
            // result.
            reply.results.push_back(name);
            for (auto& alias : aliases)
                if (!alias.empty()) reply.results.push_back(alias);
        }
    } else {
        std::vector<std::uint32_t> addresses;
        if (NameResolver().LookupHost(host, addresses, reply.error))
            for (auto a : addresses)
                reply.results.push_back(DottedAddress(a));
    }
    // Nothing found but no code given becomes WSANO_DATA, so an empty result always carries an
    // error.
    if (reply.results.empty() && reply.error == 0) reply.error = WSANO_DATA;
    return reply;
}

} // namespace wsocket_dns_detail

// Drops a reply that is already stored. If the worker is still busy, its message comes later with
// an outdated handle: with 5 cancelled and 6 pending, the reply to 5 is thrown away and 6 goes on
// waiting.
void TCustomWSocket::CancelPendingLookup() {
    if (!FDnsLookupHandle) return;
    wsocket_dns_detail::TakeReply(FDnsLookupHandle);
    FDnsLookupHandle = 0;
}

void TCustomWSocket::StartLookup(bool Reverse, std::uint32_t Address, const std::string& Host) {
    LoadWinsock();
    std::uint64_t handle;
    {
        std::lock_guard lock(wsocket_dns_detail::Lock);
        handle = wsocket_dns_detail::NextHandle++;
    }
    FDnsLookupHandle = handle;
    // Window and message number are copied into locals so that the worker uses no member. It is
    // detached and may outlive the socket.
    const HWND window = GetWindowHandle();
    const UINT msg = Reverse ? FMsg_WM_ASYNCGETHOSTBYADDR : FMsg_WM_ASYNCGETHOSTBYNAME;
    try {
        std::thread([=] {
            wsocket_dns_detail::Reply reply = wsocket_dns_detail::LookUp(Reverse, Address, Host);
            // Read before the reply is moved into the table, because the message needs it
            // afterwards.
            const int error = reply.error;
            {
                std::lock_guard lock(wsocket_dns_detail::Lock);
                wsocket_dns_detail::Replies()[handle] = std::move(reply);
            }
            // Posted only after the reply is stored, or the handler could find nothing. The error
            // travels in the high word: 11001 (0x2AF9) makes LParam 0x2AF90000. If posting fails,
            // no handler will collect the reply, so it is removed here.
            if (!PostMessage(window, msg, WPARAM(handle), MAKELPARAM(0, WORD(error))))
                wsocket_dns_detail::TakeReply(handle);
        }).detach();
    } catch (const std::system_error&) {
        // No worker will answer, so the look-up must not stay marked as pending.
        FDnsLookupHandle = 0;
        WSASetLastError(WSAENOBUFS);
        RaiseError(Host + (Reverse ? ": can't start reverse DNS lookup - " : ": can't start DNS lookup - ") +
                   WinsockErrorWithCode(WSAENOBUFS));
    }
}

void TCustomWSocket::DnsLookup(const std::string& HostName) {
    if (HostName.empty()) {
        RaiseError("DNS lookup: invalid host name.");
        TriggerDnsLookupDone(WSAEINVAL);
        return;
    }
    // Comes after the argument check, so an empty name leaves an earlier look-up and its results
    // untouched.
    CancelPendingLookup();
    FDnsResult.clear();
    FDnsResultList->Clear();
    if (IsDottedIP(HostName)) {
        const std::uint32_t address = ParseDottedAddress(HostName);
        // Text that parses to all ones is not taken as its own answer and goes on to the steps
        // below.
        if (address != 0xFFFFFFFFu) {
            FDnsResult = DottedAddress(address);
            FDnsResultList->Add(FDnsResult);
            TriggerDnsLookupDone(0);
            return;
        }
    }
    // An IPv6 address ("::1", or "[::1]" as a URL writes it) is its own result: the resolver, which
    // knows names and IPv4 addresses, would look it up as a name and fail.
    if (const std::string literal = IPv6Literal(HostName); !literal.empty()) {
        FDnsResult = literal;
        FDnsResultList->Add(FDnsResult);
        TriggerDnsLookupDone(0);
        return;
    }
    // Checked only here because literal addresses need no reply message and so no window.
    if (!GetWindowHandle()) return RaiseError("DnsLookup: Window not assigned");
    StartLookup(false, 0, HostName);
}

void TCustomWSocket::ReverseDnsLookup(const std::string& HostAddr) {
    if (HostAddr.empty()) {
        RaiseError("Reverse DNS Lookup: Invalid host name.");
        TriggerDnsLookupDone(WSAEINVAL);
        return;
    }
    CancelPendingLookup();
    FDnsResult.clear();
    FDnsResultList->Clear();
    const std::uint32_t address = ParseDottedAddress(HostAddr);
    if (!GetWindowHandle()) return RaiseError("Reverse DNS Lookup: Window not assigned");
    StartLookup(true, address, HostAddr);
}

void TCustomWSocket::ReverseDnsLookupSync(const std::string& HostAddr) {
    if (HostAddr.empty() || HostAddr.size() > 256) {
        RaiseError("Reverse DNS Lookup: Invalid host name.");
        TriggerDnsLookupDone(WSAEINVAL);
        return;
    }
    CancelPendingLookup();
    FDnsResult.clear();
    FDnsResultList->Clear();
    TWinsockCall call;
    const wsocket_dns_detail::Reply reply =
        wsocket_dns_detail::LookUp(true, ParseDottedAddress(HostAddr), HostAddr);
    if (reply.results.empty()) {
        // The code is left as the thread's last error as well as passed to the event.
        WSASetLastError(reply.error);
        TriggerDnsLookupDone(static_cast<WORD>(reply.error));
        return;
    }
    FDnsResult = reply.results.front();
    for (const auto& r : reply.results)
        FDnsResultList->Add(r);
    TriggerDnsLookupDone(0);
}

void TCustomWSocket::CancelDnsLookup() {
    if (!FDnsLookupHandle) return;
    // Clears the handle before the event, so a handler may start a new look-up at once.
    CancelPendingLookup();
    if (!Destroying()) TriggerDnsLookupDone(WSAEINTR);
}

void TCustomWSocket::HandleDnsReply(TNetMessage& Msg) {
    // The second test matters when nothing is pending: a message with WParam 0 would otherwise
    // match the zero handle.
    if (Msg.WParam != FDnsLookupHandle || !FDnsLookupHandle) {
        wsocket_dns_detail::TakeReply(Msg.WParam);
        return;
    }
    // Must precede the event; clearing it afterwards would wipe the handle of a look-up started by
    // the handler.
    FDnsLookupHandle = 0;
    const wsocket_dns_detail::Reply reply = wsocket_dns_detail::TakeReply(Msg.WParam);
    const WORD error = HIWORD(DWORD_PTR(Msg.LParam));
    if (error == 0) {
        // Appends without clearing, since DnsLookup emptied the list before starting.
        for (const auto& r : reply.results)
            FDnsResultList->Add(r);
        if (FDnsResultList->Count() > 0) FDnsResult = (*FDnsResultList)[0];
    }
    TriggerDnsLookupDone(error);
}

void TCustomWSocket::HandleReverseDnsReply(TNetMessage& Msg) {
    if (Msg.WParam != FDnsLookupHandle || !FDnsLookupHandle) {
        wsocket_dns_detail::TakeReply(Msg.WParam);
        return;
    }
    FDnsLookupHandle = 0;
    const wsocket_dns_detail::Reply reply = wsocket_dns_detail::TakeReply(Msg.WParam);
    const WORD error = HIWORD(DWORD_PTR(Msg.LParam));
    // On failure the result and list stay empty, as ReverseDnsLookup left them, and the event
    // carries the code.
    if (error == 0 && !reply.results.empty()) {
        FDnsResult = reply.results.front();
        FDnsResultList->Clear();
        for (const auto& r : reply.results)
            FDnsResultList->Add(r);
    }
    TriggerDnsLookupDone(error);
}
