/*
 * Runs a non-blocking socket from a window's message loop. Connect, Listen and Dup set up the
 * handle, store an event mask and ask WSAAsyncSelect to post messages; HandleMessage passes these
 * to the Handle...Event methods, which change the state and fire the owner's events. Any such
 * handler may close the socket, so the code tests FHSocket and FState again after calling one.
 * Errors go through RaiseError, which throws or, with OnError set, returns. CloseSocket ends a
 * connection and calls ResetDefaults, after which address and port must be assigned anew.
 */
#include "net/WSocket.h"

#include "net/AsyncSelect.h"
#include "net/NetBuffer.h"
#include "net/NetExceptions.h"
#include "net/Resolution.h"
#include "net/WinsockBinding.h"
#include "net/WinsockErrors.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace wsocket_detail {

// Port and address are copied without conversion, because TSockAddrIn holds both in network byte
// order already.
sockaddr_in ToSystem(const TSockAddrIn& sin) {
    sockaddr_in out{};
    out.sin_family = AF_INET;
    out.sin_port = sin.sin_port;
    out.sin_addr.s_addr = sin.sin_addr;
    return out;
}

TSockAddrIn FromSystem(const sockaddr_in& sin) {
    TSockAddrIn out;
    out.sin_port = sin.sin_port;
    out.sin_addr = sin.sin_addr.s_addr;
    return out;
}

// Maps IP protocol numbers to the class's own socket types: TCP (6) is 1, UDP (17) is 2, and any
// other protocol is 3, a raw socket.
int TypeForProto(int proto) {
    return proto == 6 ? 1 : proto == 17 ? 2 : 3;
}

int SystemType(int type) {
    return type == 1 ? SOCK_STREAM : type == 2 ? SOCK_DGRAM : SOCK_RAW;
}

// A socket the message loop can watch: non-blocking, closed on exec.
int OpenSocket(int family, int type, int proto) {
    const int fd = ::socket(family, SystemType(type) | SOCK_NONBLOCK | SOCK_CLOEXEC, proto);
    // The callers read the error through WSAGetLastError, so errno is carried over at once, before
    // another call can change it.
    if (fd < 0) WSASetLastErrorFromErrno();
    return fd;
}

} // namespace wsocket_detail

TCustomWSocket::TCustomWSocket(TComponent* AOwner)
    : TNetWndControl(AOwner), FBufHandler(std::make_unique<TNetBufferHandler>(nullptr)),
      FDnsResultList(std::make_unique<TStringList>()) {
    GetWindowHandle(); // the socket belongs to the creating thread from the start
    FBufHandler->SetBufSize(1460);
    // During construction this virtual call reaches this class's version only; a descendant's
    // override runs first when a connection closes.
    ResetDefaults();
    AddWinsockUser();
}

TCustomWSocket::~TCustomWSocket() {
    // Exceptions are swallowed below because a destructor that lets one out ends the program.
    // Virtual calls made from here reach this class's methods and no longer those of a descendant.
    FDestroying = true;
    try {
        CancelDnsLookup();
    } catch (...) {
    }
    if (FState != wsClosed) {
        try {
            Close();
        } catch (...) {
        }
    }
    if (FHSocket != INVALID_SOCKET) { // closed state with a socket left over: never leak it
        AsyncSelectForget(FHSocket);
        ::close(FHSocket);
        FHSocket = INVALID_SOCKET;
    }
    RemoveWinsockUser();
    FinalizeWindow();
}

void TCustomWSocket::Notification(TComponent* AComponent, TOperation Operation) {
    TNetWndControl::Notification(AComponent, Operation);
    // The logger belongs to someone else, so its pointer is dropped once it goes away;
    // SetNetLogger asked for this notice with FreeNotification.
    if (Operation == opRemove && AComponent == FNetLogger) FNetLogger = nullptr;
}

void TCustomWSocket::SetNetLogger(TNetLogger* Value) {
    if (FNetLogger == Value) return;
    if (FNetLogger) RemoveFreeNotification(FNetLogger);
    FNetLogger = Value;
    if (Value) FreeNotification(Value);
}

bool TCustomWSocket::LogEnabled(TLogOption Option) const {
    return FNetLogger && FNetLogger->LogOptions().Contains(Option);
}

void TCustomWSocket::WriteLog(TLogOption Option, const std::string& Text) {
    if (FNetLogger) FNetLogger->DoDebugLog(this, Option, Text);
}

std::string TCustomWSocket::ObjectAddressText() const {
    // Only the low 32 bits of the address are printed, enough to tell objects apart in a log but
    // not a unique key on a 64-bit system.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%08X",
                  static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this)));
    return buffer;
}

void TCustomWSocket::RegisterMessages() {
    TNetWndControl::RegisterMessages();
    // The numbers are given out at run time, so HandleMessage compares against these fields
    // instead of constants. A message added here needs its counterpart in UnregisterMessages.
    FMsg_WM_ASYNCSELECT = Handler()->RegisterMessage(this);
    FMsg_WM_ASYNCGETHOSTBYNAME = Handler()->RegisterMessage(this);
    FMsg_WM_ASYNCGETHOSTBYADDR = Handler()->RegisterMessage(this);
    FMsg_WM_CLOSE_DELAYED = Handler()->RegisterMessage(this);
    FMsg_WM_WSOCKET_RELEASE = Handler()->RegisterMessage(this);
    FMsg_WM_TRIGGER_DATA = Handler()->RegisterMessage(this);
}

void TCustomWSocket::UnregisterMessages() {
    Handler()->UnregisterMessage(FMsg_WM_TRIGGER_DATA);
    Handler()->UnregisterMessage(FMsg_WM_WSOCKET_RELEASE);
    Handler()->UnregisterMessage(FMsg_WM_CLOSE_DELAYED);
    Handler()->UnregisterMessage(FMsg_WM_ASYNCGETHOSTBYADDR);
    Handler()->UnregisterMessage(FMsg_WM_ASYNCGETHOSTBYNAME);
    Handler()->UnregisterMessage(FMsg_WM_ASYNCSELECT);
    TNetWndControl::UnregisterMessages();
}

void TCustomWSocket::AttachToThread() {
    TNetWndControl::AttachToThread();
    // The socket outlives the change of thread, but its notices must go to the new thread's
    // window, so they are requested again with the mask kept in FEventMask.
    if (FHSocket != INVALID_SOCKET) RequestEvents();
}

void TCustomWSocket::DetachFromThread() {
    // An empty mask cancels the notices before the window goes. FEventMask itself is left alone,
    // as AttachToThread needs it later.
    if (GetCurrentThreadId() == ThreadId() && FHSocket != INVALID_SOCKET)
        WSAAsyncSelect(FHSocket, Handle(), 0, 0);
    TNetWndControl::DetachFromThread();
}

void TCustomWSocket::RequestEvents() {
    if (WSAAsyncSelect(FHSocket, GetWindowHandle(), FMsg_WM_ASYNCSELECT, FEventMask) != 0)
        ReportWinsockError("WSAAsyncSelect");
}

// ---- errors and state ----

void TCustomWSocket::RaiseError(const std::string& Msg) {
    // With OnError set this returns to the caller, so every caller must leave its own method
    // afterwards and not rely on an exception. The handler gets no text; the message travels only
    // in the exception.
    if (OnError) {
        TriggerError();
        return;
    }
    throw ESocketException(Msg);
}

void TCustomWSocket::ReportWinsockError(const std::string& Operation) {
    // Read first, since the calls below can replace the last error.
    const int code = WSAGetLastError();
    const std::string text = WinsockErrorText(code) + " (#" + std::to_string(code) + " in " + Operation + ")";
    // These two codes mean the connection is gone, so the handle is closed here directly. FHSocket
    // is invalid before the events run, so a handler that calls Close cannot close the same
    // descriptor twice.
    if (code == WSAECONNRESET || code == WSAENOTCONN) {
        if (FHSocket != INVALID_SOCKET) {
            AsyncSelectForget(FHSocket);
            ::close(FHSocket);
        }
        FHSocket = INVALID_SOCKET;
        if (FState != wsClosed) TriggerSessionClosed(static_cast<WORD>(code));
        ChangeState(wsClosed);
    }
    // Stored after the close events, so whatever they did, OnError finds the code of this failure.
    FLastError = code;
    RaiseError(text);
}

void TCustomWSocket::ChangeState(TSocketState NewState) {
    const TSocketState old = FState;
    // The new state is in place before the event, so the handler sees it and may even change it
    // again; Connect tests for that after moving to wsOpened.
    FState = NewState;
    if (old != NewState) TriggerChangeState(old, NewState);
}

void TCustomWSocket::ResetDefaults() {
    FSin = TSockAddrIn();
    // The texts of Addr and Port stay, but count as not assigned. Connect and Listen refuse to run
    // until both are set again, even to the same values; the protocol alone is assigned from the
    // start, as "tcp".
    FAddrAssigned = FAddrResolved = false;
    FPortAssigned = FPortResolved = false;
    FProtoAssigned = true;
    FProtoResolved = false;
    FLocalPortResolved = false;
    FProto = 6;
    FProtoStr = "tcp";
    FType = 1;
    FLocalPortStr = "0";
    FLocalAddr = "0.0.0.0";
    FLingerOnOff = wsLingerOn;
    FLingerTimeout = 0;
    // Only forgets the handle, so a socket must be closed before this runs.
    FHSocket = INVALID_SOCKET;
    FEventMask = 0;
    FState = wsClosed;
    FAllSent = true;
    FPaused = false;
    // Cleared so that the next connection can report its own close.
    FCloseReported = false;
    FBytesReceived = 0;
    FFlushTimeout = 60;
}

// ---- properties ----

void TCustomWSocket::SetEndPointPart(const char* Name, const std::string& Value, std::string& Text,
                                     bool& Assigned, bool& Resolved) {
    // Setting the value already in force is accepted in any state; a change needs a closed socket.
    // An empty value makes the part unassigned, and clearing Resolved makes the next Connect or
    // Listen look the new text up.
    const std::string v = Trim(Value);
    if (v == Text && Assigned) return;
    if (FState != wsClosed) {
        RaiseError(std::string("Cannot change ") + Name + " if not closed");
        return;
    }
    Text = v;
    Assigned = !v.empty();
    Resolved = false;
}

void TCustomWSocket::SetAddr(const std::string& Value) {
    SetEndPointPart("Addr", Value, FAddrStr, FAddrAssigned, FAddrResolved);
}

void TCustomWSocket::SetPort(const std::string& Value) {
    SetEndPointPart("Port", Value, FPortStr, FPortAssigned, FPortResolved);
}

void TCustomWSocket::SetProto(const std::string& Value) {
    SetEndPointPart("Proto", Value, FProtoStr, FProtoAssigned, FProtoResolved);
}

void TCustomWSocket::SetLocalAddr(const std::string& Value) {
    if (FState != wsClosed) {
        RaiseError("Cannot change LocalAddr if not closed");
        return;
    }
    FLocalAddr = Value.empty() ? "0.0.0.0" : Value;
}

void TCustomWSocket::SetLocalPort(const std::string& Value) {
    if (FState != wsClosed) {
        RaiseError("Cannot change LocalPort if not closed");
        return;
    }
    FLocalPortStr = Value;
    FLocalPortResolved = false;
}

TSocketSendFlags TCustomWSocket::SendFlags() const {
    // Internally the flag is kept as 0 or 1, and SetSendFlags makes the matching translation. Any
    // other stored number means the field was damaged, hence the exception even when OnError is
    // set.
    if (FSendFlags == 0) return wsSendNormal;
    if (FSendFlags == 1) return wsSendUrgent;
    throw ESocketException("Invalid internal SendFlags");
}

void TCustomWSocket::SetSendFlags(int Value) {
    if (Value != wsSendNormal && Value != wsSendUrgent) {
        RaiseError("Invalid SendFlags");
        return;
    }
    FSendFlags = Value == wsSendUrgent ? 1 : 0;
}

std::uint8_t TCustomWSocket::ReqVerLow() const {
    return WinsockReqVerLow();
}
std::uint8_t TCustomWSocket::ReqVerHigh() const {
    return WinsockReqVerHigh();
}

void TCustomWSocket::SetReqVerLow(std::uint8_t Value) {
    // A refused change has no Winsock error of its own, so WSAEINVAL is set first to give
    // ReportWinsockError a code to report.
    if (!SetWinsockReqVerLow(Value)) {
        WSASetLastError(WSAEINVAL);
        ReportWinsockError("SetReqVerLow: WinSock version can't be changed now");
    }
}

void TCustomWSocket::SetReqVerHigh(std::uint8_t Value) {
    if (!SetWinsockReqVerHigh(Value)) {
        WSASetLastError(WSAEINVAL);
        ReportWinsockError("SetReqVerHigh: WinSock version can't be changed now");
    }
}

int TCustomWSocket::BufSize() const {
    return FBufHandler->BufSize();
}
void TCustomWSocket::SetBufSize(int Value) {
    FBufHandler->SetBufSize(Value);
}

// ---- connecting ----

void TCustomWSocket::Connect() {
    // On a stream socket this only starts the connection; success or failure arrives later as
    // FD_CONNECT in HandleConnectEvent. A handle left over in the closed state does not block a
    // new attempt.
    if (FHSocket != INVALID_SOCKET && FState != wsClosed) return RaiseError("Connect: Socket already in use");
    if (!FPortAssigned) return RaiseError("Connect: No Port Specified");
    if (!FAddrAssigned) return RaiseError("Connect: No IP Address Specified");
    if (!FProtoAssigned) return RaiseError("Connect: No Protocol Specified");
    try {
        LoadWinsock();
        // The protocol comes first because the IPv6 check below depends on FType. Each part has
        // its own flag, so one that is already resolved is not looked up again after another part
        // failed.
        if (!FProtoResolved) {
            FProto = ResolveProto(FProtoStr);
            FType = wsocket_detail::TypeForProto(FProto);
            FProtoResolved = true;
        }
        if (!FPortResolved) {
            FPortNum = ResolvePort(FPortStr, FProtoStr);
            FSin.sin_port = htons(FPortNum);
            FPortResolved = true;
        }
        if (!FLocalPortResolved) {
            FLocalPortNum = ResolvePort(FLocalPortStr, FProtoStr);
            FLocalPortResolved = true;
        }
        if (!FAddrResolved) {
            // An IPv6 literal is connected to as it is; anything else is an IPv4 address or name.
            FIPv6 = !IPv6Literal(FAddrStr, &FSin6Addr).empty();
            if (FIPv6 && FType != 1) throw ESocketException("IPv6 addresses serve stream connections only");
            if (!FIPv6) FSin.sin_addr = ResolveHost(FAddrStr);
            FAddrResolved = true;
        }
    } catch (const ESocketException& e) {
        // No socket has been opened yet at this point, so a failed lookup leaves nothing to close.
        return RaiseError("connect: " + e.Message());
    }
    // Bytes still queued from an earlier connection must not reach the new peer.
    DiscardSendBuffer();
    FHSocket = wsocket_detail::OpenSocket(FIPv6 ? AF_INET6 : AF_INET, FType, FProto);
    if (FHSocket == INVALID_SOCKET) return ReportWinsockError("Connect (socket)");
    socklen_t len = sizeof(int);
    if (getsockopt(FHSocket, SOL_SOCKET, SO_SNDBUF, &FSocketSndBufSize, &len) != 0) {
        WSASetLastErrorFromErrno();
        return ReportWinsockError("getsockopt(SO_SNDBUF)");
    }
    len = sizeof(int);
    if (getsockopt(FHSocket, SOL_SOCKET, SO_RCVBUF, &FSocketRcvBufSize, &len) != 0) {
        WSASetLastErrorFromErrno();
        return ReportWinsockError("getsockopt(SO_RCVBUF)");
    }
    ChangeState(wsOpened);
    // An OnChangeState handler may have closed the socket; going on would use a handle that is no
    // longer there.
    if (FState != wsOpened) {
        WSASetLastError(WSAEINVAL);
        return ReportWinsockError("Connect (Invalid operation in OnChangeState)");
    }
    const int on = 1;
    if (FType == 2) {
        // A socket that could not be bound goes no further; the owner closes or aborts it.
        if (!BindSocket()) return;
        if (FMultiCast) {
            // The system's default multicast TTL is 1, so only another value needs setting.
            if (FMultiCastIpTTL != 1) {
                const unsigned char ttl = static_cast<unsigned char>(FMultiCastIpTTL);
                if (setsockopt(FHSocket, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl) != 0) {
                    WSASetLastErrorFromErrno();
                    return ReportWinsockError("setsockopt(IP_MULTICAST_TTL)");
                }
            }
            if (FLocalAddr != "0.0.0.0") {
                in_addr iface{};
                iface.s_addr = ParseDottedAddress(FLocalAddr);
                if (setsockopt(FHSocket, IPPROTO_IP, IP_MULTICAST_IF, &iface, sizeof iface) != 0) {
                    WSASetLastErrorFromErrno();
                    return ReportWinsockError("setsockopt(IP_MULTICAST_IF)");
                }
            }
        }
        if (FSin.sin_addr == 0xFFFFFFFFu &&
            setsockopt(FHSocket, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
            WSASetLastErrorFromErrno();
            return ReportWinsockError("setsockopt(SO_BROADCAST)");
        }
    } else {
        // Has to come before BindSocket, as the option takes effect when the address is bound.
        if (setsockopt(FHSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
            WSASetLastErrorFromErrno();
            return ReportWinsockError("setsockopt(SO_REUSEADDR)");
        }
        if (FComponentOptions.Contains(wsoTcpNoDelay) &&
            setsockopt(FHSocket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0) {
            WSASetLastErrorFromErrno();
            return ReportWinsockError("setsockopt(IPPROTO_TCP, TCP_NODELAY)");
        }
        ApplyLinger();
        ApplyKeepAlive();
        // Without a chosen local port or address the system picks both during connect, so binding
        // is skipped.
        if ((FLocalPortNum != 0 || FLocalAddr != "0.0.0.0") && !BindSocket()) return;
    }
    FEventMask = FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE;
    if (WSAAsyncSelect(FHSocket, GetWindowHandle(), FMsg_WM_ASYNCSELECT, FEventMask) != 0)
        return ReportWinsockError("WSAAsyncSelect");
    if (FType == 2) {
        // A datagram socket has no handshake to wait for, so the connected event fires inside
        // Connect, before it returns.
        ChangeState(wsConnected);
        NotifyConnected(0);
        return;
    }
    if (LogEnabled(loWsockInfo))
        WriteLog(loWsockInfo, "TWSocket will connect to " +
                                  (FIPv6 ? "[" + IPv6Literal(FAddrStr) + "]" : DottedAddress(FSin.sin_addr)) +
                                  ":" + std::to_string(FPortNum));
    // Both address forms are filled, and FIPv6 chooses the one passed on. The port in FSin serves
    // either, as it is in network order already.
    const sockaddr_in peer = wsocket_detail::ToSystem(FSin);
    sockaddr_in6 peer6{};
    peer6.sin6_family = AF_INET6;
    peer6.sin6_port = FSin.sin_port;
    std::memcpy(&peer6.sin6_addr, FSin6Addr, sizeof FSin6Addr);
    const int connected = FIPv6 ? ::connect(FHSocket, reinterpret_cast<const sockaddr*>(&peer6), sizeof peer6)
                                : ::connect(FHSocket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer);
    if (connected != 0) {
        const int code = WSASetLastErrorFromErrno();
        // WSAEWOULDBLOCK is the normal answer of a non-blocking connect that is under way; any
        // other code is a real failure.
        if (code != WSAEWOULDBLOCK) {
            FLastError = code;
            return ReportWinsockError("Connect");
        }
    }
    AsyncSelectConnecting(FHSocket);
    // While this state lasts, HandleCloseEvent ignores FD_CLOSE, so the outcome is reported
    // through the connect event.
    ChangeState(wsConnecting);
}

// Returns false after the error has been reported, so callers just leave without reporting again.
bool TCustomWSocket::BindSocket() {
    if (FIPv6) {
        // The local address is an IPv4 one; it cannot be the end of an IPv6 connection.
        RaiseError("Bind socket failed - local address " + FLocalAddr + " is no IPv6 address");
        return false;
    }
    TSockAddrIn local;
    try {
        local.sin_addr = ResolveHost(FLocalAddr);
    } catch (const ESocketException& e) {
        RaiseError("Bind socket failed - " + e.Message());
        return false;
    }
    local.sin_port = htons(FLocalPortNum);
    sockaddr_in sys = wsocket_detail::ToSystem(local);
    if (::bind(FHSocket, reinterpret_cast<sockaddr*>(&sys), sizeof sys) != 0) {
        const int code = WSASetLastErrorFromErrno();
        FLastError = code;
        RaiseError("Bind socket failed - " + WinsockErrorWithCode(code));
        return false;
    }
    // Asks for the address actually bound: with local port 0 the system chose one, and LocalPort
    // then shows that number instead of "0".
    socklen_t len = sizeof sys;
    if (getsockname(FHSocket, reinterpret_cast<sockaddr*>(&sys), &len) != 0) {
        const int code = WSASetLastErrorFromErrno();
        FLastError = code;
        RaiseError("Winsock get socket name failed - " + WinsockErrorWithCode(code));
        return false;
    }
    FLocalPortNum = ntohs(sys.sin_port);
    FLocalPortStr = std::to_string(FLocalPortNum);
    return true;
}

// Sets up a server socket. A stream socket waits for FD_ACCEPT, while datagram and raw sockets
// have nothing to accept and go straight on to the connected state. The address is resolved as
// IPv4 only.
void TCustomWSocket::Listen() {
    if (!FPortAssigned) {
        WSASetLastError(WSAEINVAL);
        return ReportWinsockError("listen: port not assigned");
    }
    if (!FProtoAssigned) {
        WSASetLastError(WSAEINVAL);
        return ReportWinsockError("listen: protocol not assigned");
    }
    if (!FAddrAssigned) {
        WSASetLastError(WSAEINVAL);
        return ReportWinsockError("listen: address not assigned");
    }
    try {
        LoadWinsock();
        if (!FProtoResolved) {
            // A raw socket is asked for by prefix: "raw_icmp" gives type 3 and looks up "icmp".
            // Without the prefix, protocol 17 is a datagram socket and any other a stream.
            if (!SameText(FProtoStr.substr(0, std::min<std::size_t>(4, FProtoStr.size())), "raw_")) {
                FProto = ResolveProto(FProtoStr);
                FType = FProto == 17 ? 2 : 1;
            } else {
                FType = 3;
                FProto = ResolveProto(FProtoStr.substr(4, 10));
            }
            FProtoResolved = true;
        }
        if (!FPortResolved) {
            FPortNum = ResolvePort(FPortStr, FProtoStr);
            FSin.sin_port = htons(FPortNum);
            FPortResolved = true;
        }
        if (!FAddrResolved) {
            FIPv6 = false;
            FSin.sin_addr = ResolveHost(FAddrStr);
            FAddrResolved = true;
        }
    } catch (const ESocketException& e) {
        return RaiseError("listen: " + e.Message());
    }
    DiscardSendBuffer();
    FHSocket = wsocket_detail::OpenSocket(AF_INET, FType, FProto);
    if (FHSocket == INVALID_SOCKET) return ReportWinsockError("socket");
    const int on = 1;
    if (FType == 1 || FReuseAddr) {
        // Stream listeners reuse the address too, so a port freed a moment ago can be taken again.
        if (setsockopt(FHSocket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
            WSASetLastErrorFromErrno();
            ReportWinsockError("setsockopt(SO_REUSEADDR)");
            return Close();
        }
    }
    sockaddr_in sys = wsocket_detail::ToSystem(FSin);
    if (::bind(FHSocket, reinterpret_cast<sockaddr*>(&sys), sizeof sys) != 0) {
        WSASetLastErrorFromErrno();
        const int code = WSAGetLastError();
        // Report first, then close the half-made socket so that nothing is left open.
        try {
            ReportWinsockError("Bind");
        } catch (...) {
            FLastError = code;
            Close();
            throw;
        }
        return Close();
    }
    ChangeState(wsBound);
    if (FType == 1) {
        if (::listen(FHSocket, FListenBacklog) != 0) {
            WSASetLastErrorFromErrno();
            return ReportWinsockError("Listen");
        }
        ChangeState(wsListening);
        // A listening stream socket carries no data itself, so it asks for neither reads nor
        // writes.
        FEventMask = FD_ACCEPT | FD_CLOSE;
    } else if (FType == 2) {
        if (FMultiCast) {
            ip_mreq request{};
            request.imr_multiaddr.s_addr = ParseDottedAddress(FMultiCastAddrStr);
            request.imr_interface.s_addr = FSin.sin_addr;
            if (setsockopt(FHSocket, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) != 0) {
                WSASetLastErrorFromErrno();
                return ReportWinsockError("setsockopt(IP_ADD_MEMBERSHIP)");
            }
        }
        // Passes through wsListening so that OnChangeState handlers see both steps. The connected
        // event fires before any socket notices are requested, so it comes ahead of the first
        // data.
        ChangeState(wsListening);
        ChangeState(wsConnected);
        NotifyConnected(0);
        FEventMask = FD_READ | FD_WRITE | FD_ACCEPT | FD_CLOSE;
    } else if (FType == 3) {
        if (FComponentOptions.Contains(wsoSIO_RCVALL)) {
            // Receiving every packet of the interface has no counterpart here.
            WSASetLastError(WSAEOPNOTSUPP);
            ReportWinsockError("WSAIoctl(SIO_RCVALL)");
            return Close();
        }
        ChangeState(wsListening);
        ChangeState(wsConnected);
        NotifyConnected(0);
        FEventMask = FD_READ | FD_WRITE | FD_ACCEPT | FD_CLOSE;
    } else {
        WSASetLastError(WSAEOPNOTSUPP);
        return ReportWinsockError("Listen: unexpected protocol.");
    }
    if (WSAAsyncSelect(FHSocket, GetWindowHandle(), FMsg_WM_ASYNCSELECT, FEventMask) != 0)
        return ReportWinsockError("WSAASyncSelect");
    if (FType == 1) {
        // Report the port the system chose for a listener on port 0.
        socklen_t len = sizeof sys;
        // A failure here is not reported, since the listener already works; only the local port
        // number stays as it was.
        if (getsockname(FHSocket, reinterpret_cast<sockaddr*>(&sys), &len) == 0) {
            FLocalPortNum = ntohs(sys.sin_port);
            FLocalPortStr = std::to_string(FLocalPortNum);
        }
    }
}

// The caller owns the returned handle and has to close it or hand it to the Dup of another socket
// object. This object stays in wsListening.
TSocket TCustomWSocket::Accept() {
    if (FState != wsListening) {
        WSASetLastError(WSAEINVAL);
        ReportWinsockError("not a listening socket");
        return INVALID_SOCKET;
    }
    sockaddr_in peer{};
    socklen_t len = sizeof peer;
    const int fd =
        ::accept4(FHSocket, reinterpret_cast<sockaddr*>(&peer), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // Done whether or not the accept succeeded, so that one failed client does not stop the
    // notices for later ones.
    AsyncSelectReenable(FHSocket, FD_ACCEPT);
    if (fd < 0) {
        WSASetLastErrorFromErrno();
        ReportWinsockError("Accept");
        return INVALID_SOCKET;
    }
    // FSin now holds the address of the peer just accepted, in place of the address listened on.
    FSin = wsocket_detail::FromSystem(peer);
    return fd;
}

void TCustomWSocket::Dup(TSocket NewHSocket) {
    // Takes over a connected handle made elsewhere, usually by Accept. From here on this object
    // closes it, so the giver must not.
    if (NewHSocket == 0 || NewHSocket == INVALID_SOCKET) {
        WSASetLastError(WSAEINVAL);
        return ReportWinsockError("Dup");
    }
    // A connection still open is replaced without OnSessionClosed; the owner sees only the change
    // of state.
    if (FState != wsClosed) {
        if (FHSocket != INVALID_SOCKET) {
            AsyncSelectForget(FHSocket);
            ::close(FHSocket);
        }
        FHSocket = INVALID_SOCKET;
        ChangeState(wsClosed);
    }
    FHSocket = NewHSocket;
    // The message loop must not block in a read or write, and a handle from outside may be in
    // blocking mode.
    fcntl(FHSocket, F_SETFL, fcntl(FHSocket, F_GETFL) | O_NONBLOCK);
    socklen_t len = sizeof(int);
    if (getsockopt(FHSocket, SOL_SOCKET, SO_SNDBUF, &FSocketSndBufSize, &len) != 0) {
        WSASetLastErrorFromErrno();
        return ReportWinsockError("getsockopt(SO_SNDBUF)");
    }
    len = sizeof(int);
    if (getsockopt(FHSocket, SOL_SOCKET, SO_RCVBUF, &FSocketRcvBufSize, &len) != 0) {
        WSASetLastErrorFromErrno();
        return ReportWinsockError("getsockopt(SO_RCVBUF)");
    }
    ApplyLinger();
    ApplyKeepAlive();
    // The handle is connected already, so FD_CONNECT is not requested and OnSessionConnected does
    // not fire; the state change is the only sign.
    FEventMask = FD_READ | FD_WRITE | FD_CLOSE;
    if (WSAAsyncSelect(FHSocket, GetWindowHandle(), FMsg_WM_ASYNCSELECT, FEventMask) != 0)
        return ReportWinsockError("WSAAsyncSelect");
    ChangeState(wsConnected);
}

// ---- message dispatch ----

void TCustomWSocket::HandleMessage(TNetMessage& Msg) {
    try {
        // The extra test of Msg.Msg keeps a message numbered 0 from matching a field that is 0.
        if (Msg.Msg == FMsg_WM_ASYNCSELECT && Msg.Msg)
            HandleSelectEvent(Msg);
        else if (Msg.Msg == FMsg_WM_ASYNCGETHOSTBYNAME && Msg.Msg)
            HandleDnsReply(Msg);
        else if (Msg.Msg == FMsg_WM_ASYNCGETHOSTBYADDR && Msg.Msg)
            HandleReverseDnsReply(Msg);
        else if (Msg.Msg == FMsg_WM_CLOSE_DELAYED && Msg.Msg)
            Close();
        else if (Msg.Msg == FMsg_WM_WSOCKET_RELEASE && Msg.Msg)
            throw ESocketException("Test exception in WSocket");
        else
            TNetWndControl::HandleMessage(Msg);
    } catch (Exception& e) {
        // An exception from an owner's handler ends here instead of running on into the message
        // loop.
        HandleBackgroundError(e);
    }
}

void TCustomWSocket::HandleBackgroundError(Exception& E) {
    // The connection is aborted unless the handler clears this flag. Without a handler, or when it
    // throws before clearing it, the flag is still true.
    bool canClose = true;
    if (OnBgException()) {
        try {
            OnBgException()(this, E, canClose);
        } catch (...) {
        }
    }
    if (canClose) {
        try {
            Abort();
        } catch (...) {
        }
    }
}

void TCustomWSocket::HandleSelectEvent(TNetMessage& Msg) {
    // Messages can still be queued when the socket is closed, replaced or paused, so those are
    // dropped here.
    if (static_cast<TSocket>(Msg.WParam) != FHSocket || FHSocket == INVALID_SOCKET || FPaused) return;
    // Posted for an earlier socket of this number (this one's before a reconnect, or another's whose
    // message numbers this one took over): it says nothing about this connection.
    if (!AsyncSelectIsCurrent(FHSocket, Msg.LParam)) return;
    // One message can carry several events in the low word, with one shared error in the high
    // word. A refused connection has FD_CONNECT below and WSAECONNREFUSED above.
    const WORD events = LOWORD(DWORD_PTR(Msg.LParam));
    const WORD error = HIWORD(DWORD_PTR(Msg.LParam));
    // The order matters: the connection is announced before its data, and the close comes last so
    // that data is read first. Each step tests FHSocket again because the handler before it may
    // have closed the socket.
    if (events & FD_CONNECT) HandleConnectEvent(error);
    if ((events & FD_READ) && FHSocket != INVALID_SOCKET) HandleReadEvent(error);
    if ((events & FD_WRITE) && FHSocket != INVALID_SOCKET) HandleWriteEvent(error);
    if ((events & FD_ACCEPT) && FHSocket != INVALID_SOCKET) HandleAcceptEvent(error);
    if (events & FD_CLOSE) HandleCloseEvent(error);
}

void TCustomWSocket::HandleConnectEvent(WORD Error) {
    // HandleReadEvent may have announced the connection already, if data was noticed first; it
    // must not be announced twice.
    if (FState == wsConnected) return;
    ChangeState(wsConnected);
    NotifyConnected(Error);
    // A failed connect also passes through wsConnected. The owner gets OnSessionConnected with the
    // error and then, through Close, OnSessionClosed with 0, unless its handler closed the socket
    // itself.
    if (Error != 0 && FState != wsClosed) Close();
}

void TCustomWSocket::HandleReadEvent(WORD Error) {
    if (FState != wsConnected) {
        ChangeState(wsConnected);
        NotifyConnected(Error);
    }
    // Reading goes on after this notification even when the owner's handler raised.
    struct Reenable {
        TCustomWSocket* socket;
        ~Reenable() {
            // Runs after the owner's handler, which may close the socket but must not delete this
            // object, since it is still used here.
            if (socket->FHSocket != INVALID_SOCKET) AsyncSelectReenable(socket->FHSocket, FD_READ);
        }
    } reenable{this};
    DeliverReceivedData(Error, FComponentOptions);
}

void TCustomWSocket::HandleWriteEvent(WORD Error) {
    TryToSend();
    // FAllSent starts out true, so the first write notice after connecting can raise OnDataSent
    // although nothing was queued.
    if (FAllSent) TriggerDataSent(Error);
}

void TCustomWSocket::HandleAcceptEvent(WORD Error) {
    TriggerSessionAvailable(Error);
}

void TCustomWSocket::HandleCloseEvent(WORD Error) {
    if (FState == wsConnecting || FHSocket == INVALID_SOCKET) return;
    TWSocketOptions options = FComponentOptions;
    // Changed on a copy, so that the last delivery runs without this option while the owner's
    // setting stays as it is.
    options.Exclude(wsoNoReceiveLoop);
    const TSocket socket = FHSocket;
    DeliverReceivedData(0, options);
    // The owner may have closed the socket while it read the last data: that close was reported.
    if (FHSocket != socket || FState == wsClosed) return;
    if (!FCloseReported) {
        // Set before the event, so a Close called inside the handler does not report a second
        // time. Reporting here also passes on the real error, where a plain Close would give 0.
        FCloseReported = true;
        TriggerSessionClosed(Error);
    }
    if (FState != wsClosed) Close();
}

// ---- triggers ----

bool TCustomWSocket::TriggerDataAvailable(WORD Error) {
    // False tells the caller that no handler was there to take the data.
    if (!OnDataAvailable) return false;
    OnDataAvailable(this, Error);
    return true;
}

void TCustomWSocket::TriggerSessionAvailable(WORD Error) {
    OnSessionAvailable(this, Error);
}

void TCustomWSocket::NotifyConnected(WORD Error) {
    // A step of its own between the socket's connect and the owner's event, which
    // TCustomSocksWSocket overrides to negotiate with the proxy first.
    TriggerSessionConnected(Error);
}

void TCustomWSocket::TriggerSessionConnected(WORD Error) {
    OnSessionConnected(this, Error);
}

void TCustomWSocket::TriggerSessionClosed(WORD Error) {
    OnSessionClosed(this, Error);
}

void TCustomWSocket::TriggerDataSent(WORD Error) {
    if (LogEnabled(loWsockDump))
        WriteLog(loWsockDump, ObjectAddressText() + " TriggerDataSent " + std::to_string(FHSocket));
    OnDataSent(this, Error);
}

void TCustomWSocket::TriggerSendData(int BytesSent) {
    OnSendData(this, BytesSent);
}

void TCustomWSocket::TriggerChangeState(TSocketState OldState, TSocketState NewState) {
    OnChangeState(this, OldState, NewState);
}

void TCustomWSocket::TriggerDnsLookupDone(WORD Error) {
    OnDnsLookupDone(this, Error);
}

void TCustomWSocket::TriggerError() {
    OnError(this);
}

// ---- closing ----

void TCustomWSocket::CloseSocket(bool ShutdownFirst, int Error) {
    if (FHSocket == INVALID_SOCKET) {
        // Without a handle there is no connection to end, so the state is put right and no
        // OnSessionClosed is fired.
        if (FState != wsClosed) {
            ChangeState(wsClosed);
            ResetDefaults();
        }
        return;
    }
    if (FState == wsClosed) return;
    if (ShutdownFirst) Shutdown(1);
    // Must come before the close: the system can give the same descriptor number to the next
    // socket opened, and the watch would then touch that one.
    AsyncSelectForget(FHSocket);
    // On Linux the descriptor is already released when close reports EINTR, so this counts as
    // closed; a second close could hit another socket.
    if (::close(FHSocket) != 0 && errno != EINTR) {
        WSASetLastErrorFromErrno();
        FHSocket = INVALID_SOCKET;
        return ReportWinsockError("Disconnect (closesocket)");
    }
    FHSocket = INVALID_SOCKET;
    ChangeState(wsClosed);
    // HandleCloseEvent may have reported this close already, with the peer's error code.
    if (!Destroying() && !FCloseReported) {
        FCloseReported = true;
        TriggerSessionClosed(static_cast<WORD>(Error));
    }
    try {
        // Runs after the event, so OnSessionClosed can still read the details of the ended
        // connection. Values a handler assigns there, such as a new Addr, do not survive.
        ResetDefaults();
    } catch (...) {
    }
}

void TCustomWSocket::Close() {
    CloseSocket(true, 0);
}

void TCustomWSocket::CloseDelayed() {
    // The close happens when the message loop reaches this message, so a handler can ask for it
    // and still finish with the socket open.
    PostMessage(GetWindowHandle(), FMsg_WM_CLOSE_DELAYED, 0, 0);
}

void TCustomWSocket::AbortSocket(int Error) {
    CancelDnsLookup();
    DiscardSendBuffer();
    if (FState == wsConnected && FProto == 6) {
        // Holds for this close only, as ResetDefaults sets it back to wsLingerOn.
        FLingerOnOff = wsLingerOff;
        ApplyLinger();
    }
    // No shutdown comes first and the send buffer is already emptied, so data not yet sent is
    // given up.
    CloseSocket(false, Error);
}

void TCustomWSocket::Abort() {
    AbortSocket(0);
}

void TCustomWSocket::Shutdown(int How) {
    if (LogEnabled(loWsockInfo))
        WriteLog(loWsockInfo, ObjectAddressText() + " TCustomWSocket.Shutdown " + std::to_string(How) + " " +
                                  std::to_string(FHSocket));
    // 0 ends receiving, 1 sending, and any other number both. The result is ignored, because a
    // socket that is not connected has nothing to shut down.
    if (FHSocket != INVALID_SOCKET) ::shutdown(FHSocket, How == 0 ? SHUT_RD : How == 1 ? SHUT_WR : SHUT_RDWR);
}

void TCustomWSocket::WaitForClose() {
    while (FHSocket != INVALID_SOCKET && FState != wsClosed) {
        // Waiting blocks the caller but not the window: messages are still handled here, and the
        // close normally arrives through one of them.
        PumpMessages();
        int waiting = 0;
        if (ioctl(FHSocket, FIONREAD, &waiting) != 0) break;
        if (waiting > 0) TriggerDataAvailable(0);
        // The data handler may have closed the socket, and the read below needs a valid one.
        if (FHSocket == INVALID_SOCKET) break;
        char scratch;
        const auto n = ::recv(FHSocket, &scratch, 1, 0);
        if (n <= 0 && WSASetLastErrorFromErrno() != WSAEWOULDBLOCK) break;
        PumpMessages();
        // Sleeps up to 10 ms when nothing was there to read, so the loop does not take a whole
        // processor; a new message ends the wait early.
        if (n < 0) MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

void TCustomWSocket::Pause() {
    FPaused = true;
    // The empty mask stops new notices, and FPaused makes HandleSelectEvent drop those already
    // queued. FEventMask is kept for Resume.
    if (FHSocket != INVALID_SOCKET) WSAAsyncSelect(FHSocket, GetWindowHandle(), 0, 0);
}

void TCustomWSocket::Resume() {
    FPaused = false;
    if (FHSocket != INVALID_SOCKET) RequestEvents();
}
