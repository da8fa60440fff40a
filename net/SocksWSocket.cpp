/*
 * Puts a SOCKS 4, 4A or 5 handshake between the TCP connection and the moment the owner is told it
 * is connected. With a server set, Connect dials that server and keeps the real target aside;
 * FSocksState then drives the exchange: 1 awaits the method reply, 2 the authentication reply, 3
 * the answer to the connect request, 0 means no handshake. Incoming data is routed by that state
 * to a handler, which sends the next request or ends the handshake. Success and SocksError both
 * return the state to 0, after which events pass straight to the base class. Bytes read beyond a
 * SOCKS 5 reply are kept and handed out before the socket is read again.
 */
#include "net/SocksWSocket.h"

#include "net/NetExceptions.h"
#include "net/Resolution.h"
#include "net/WinsockErrors.h"
#include "platform/rtl/StrUtils.h"

#include <arpa/inet.h>

#include <cstring>

TCustomSocksWSocket::TCustomSocksWSocket(TComponent* AOwner) : TCustomWSocket(AOwner) {
    ResetDefaults();
}

void TCustomSocksWSocket::ResetDefaults() {
    TCustomWSocket::ResetDefaults();
    FSocksState = 0;
    // An empty server name means a direct connection: Connect and Listen test it to choose the
    // plain base behaviour.
    FSocksServer.clear();
    FSocksPort.clear();
    FSocksLevel = "5";
    FLeftover = 0;
    FLeftoverPos = 0;
    FRcvCnt = 0;
}

void TCustomSocksWSocket::SetSocksServer(const std::string& Value) {
    if (FState != wsClosed) return RaiseError("Can't change socks server if not closed");
    FSocksServer = Trim(Value);
}

void TCustomSocksWSocket::SetSocksPort(const std::string& Value) {
    if (FState != wsClosed) return RaiseError("Can't change socks port if not closed");
    FSocksPort = Trim(Value);
}

void TCustomSocksWSocket::SetSocksLevel(const std::string& Value) {
    if (FState != wsClosed) return RaiseError("Can't change socks level if not closed");
    if (Value != "4" && Value != "5" && Value != "4A" && Value != "4a")
        return RaiseError("Invalid socks level. Must be 4, 4A or 5.");
    // Stored in upper case, so later tests need to compare with "4A" alone; a first character of
    // '4' covers both 4 and 4A.
    FSocksLevel = UpperCase(Value);
}

void TCustomSocksWSocket::Listen() {
    if (!FSocksServer.empty()) return RaiseError("Listening is not supported thru socks server");
    TCustomWSocket::Listen();
}

void TCustomSocksWSocket::Connect() {
    if (FSocksServer.empty()) return TCustomWSocket::Connect();
    // The protocol may be given by name or as its IP protocol number, 6 for TCP.
    if (LowerCase(FProtoStr) != "tcp" && Trim(FProtoStr) != "6")
        return RaiseError("TCP is the only protocol supported thru socks server");
    try {
        if (!FPortResolved) {
            // FSin receives the SOCKS server's port and address, since that is the peer actually
            // dialled. The target stays in FAddrStr and FTargetPort for the request sent later.
            FSin.sin_port = htons(ResolvePort(FSocksPort, FProtoStr));
            FPortResolved = true;
        }
        if (!FAddrResolved) {
            FSin.sin_addr = ResolveHost(FSocksServer);
            FAddrResolved = true;
        }
        FTargetPort = ResolvePort(FPortStr, FProtoStr);
        // Must be set before the base connects: NotifyConnected starts the handshake in state 1
        // and otherwise reports a plain connection.
        FSocksState = 1;
        FRcvCnt = 0;
    } catch (const ESocketException& e) {
        return RaiseError("Connect: " + e.Message());
    }
    TCustomWSocket::Connect();
}

void TCustomSocksWSocket::TriggerSocksConnected(WORD Error) {
    OnSocksConnected(this, Error);
}

void TCustomSocksWSocket::TriggerSocksError(int Error, const std::string& Msg) {
    OnSocksError(this, Error, Msg);
}

void TCustomSocksWSocket::TriggerSocksAuthState(TSocksAuthState State) {
    OnSocksAuthState(this, State);
}

// Ends a handshake as a failed connection. The state goes to 0 before the base is notified and the
// socket closed, so that whatever those calls trigger is no longer treated as part of the
// handshake.
void TCustomSocksWSocket::SocksError(int Error, const std::string& Msg) {
    TriggerSocksError(Error, Msg);
    FSocksState = 0;
    TCustomWSocket::NotifyConnected(static_cast<WORD>(Error));
    CloseSocket(true, Error);
}

void TCustomSocksWSocket::SendBytes(const std::string& Bytes) {
    try {
        Send(Bytes.data(), static_cast<int>(Bytes.size()));
    } catch (const Exception&) {
    }
}

bool TCustomSocksWSocket::RequestsFit() {
    // Every request is at most 128 bytes.
    std::size_t longest;
    // Counts the fixed bytes plus the texts. SOCKS 4 has 8 bytes, the user code and a zero; 4A
    // adds the name and another zero. For SOCKS 5 the longer of the connect and authentication
    // requests decides: a 121-character host gives 7 + 121 = 128 and passes, 122 is refused. The
    // limit also keeps the one-byte length fields from overflowing.
    if (FSocksLevel[0] == '4')
        longest = 9 + FSocksUsercode.size() + (FSocksLevel == "4A" ? Socks4AName().size() + 1 : 0);
    else {
        longest = 7 + FAddrStr.size();
        if (FSocksAuthentication == socksAuthenticateUsercode)
            longest = std::max(longest, 3 + FSocksUsercode.size() + FSocksPassword.size());
    }
    if (longest <= 128) return true;
    // The failure is reported and the socket closed here, so the caller just returns on false.
    SocksError(SocksErrorRequestTooLong, "host name, user code or password too long for socks request");
    return false;
}

void TCustomSocksWSocket::NotifyConnected(WORD Error) {
    if (FSocksState != 1) return TCustomWSocket::NotifyConnected(Error);
    // This tells of the link to the SOCKS server. The ordinary connected notification waits until
    // the server grants the request.
    TriggerSocksConnected(Error);
    if (Error != 0) return TCustomWSocket::NotifyConnected(Error);
    if (!RequestsFit()) return;
    if (FSocksLevel[0] == '4') return SendSocks4Request();
    // A single method is offered, 2 for user code and password or 0 for none, so the greeting is
    // 05 01 02 or 05 01 00. The state stays 1 until the server's choice arrives.
    FSocksMethod = FSocksAuthentication == socksAuthenticateUsercode ? 2 : 0;
    SendBytes(std::string{'\x05', '\x01', static_cast<char>(FSocksMethod)});
}

// The target as SOCKS 4A names it for the server to look up: an IPv6 address without the brackets a
// URL puts it in, which no resolver reads.
std::string TCustomSocksWSocket::Socks4AName() const {
    const std::string literal = IPv6Literal(FAddrStr);
    return literal.empty() ? FAddrStr : literal;
}

void TCustomSocksWSocket::SendSocks4Request() {
    std::string request = {'\x04', '\x01', static_cast<char>(FTargetPort >> 8),
                           static_cast<char>(FTargetPort & 0xFF)};
    if (FSocksLevel == "4A") {
        request += std::string("\0\0\0\x01", 4);
    } else if (!IPv6Literal(FAddrStr).empty()) {
        // The request has room for an IPv4 address only; asking the resolver for a name would fail
        // without saying why.
        TriggerSocksError(SocksErrorResolve,
                          "SOCKS 4 cannot reach the IPv6 address " + FAddrStr + ": use SOCKS 4A or 5");
        FSocksState = 0;
        CloseSocket(true, SocksErrorResolve);
        return;
    } else {
        std::uint32_t address;
        try {
            // Plain SOCKS 4 carries an address, so the target's name is looked up on this side,
            // before anything is sent.
            address = ResolveHost(FAddrStr);
        } catch (const ESocketException& e) {
            TriggerSocksError(SocksErrorResolve, "ESocketException " + e.Message());
            FSocksState = 0;
            CloseSocket(true, SocksErrorResolve);
            return;
        }
        request.append(reinterpret_cast<const char*>(&address), 4);
    }
    request += FSocksUsercode;
    request += '\0';
    if (FSocksLevel == "4A") {
        request += Socks4AName();
        request += '\0';
    }
    // Set before sending, so the reply is already routed to the right handler when it comes.
    FSocksState = 3;
    SendBytes(request);
}

void TCustomSocksWSocket::SendSocks5Auth() {
    TriggerSocksAuthState(socksAuthStart);
    // Both texts are preceded by a one-byte length; RequestsFit has already bounded them.
    std::string request = {'\x01', static_cast<char>(FSocksUsercode.size())};
    request += FSocksUsercode;
    request += static_cast<char>(FSocksPassword.size());
    request += FSocksPassword;
    FSocksState = 2;
    SendBytes(request);
}

void TCustomSocksWSocket::SendSocks5Connect() {
    std::string request = {'\x05', '\x01', '\x00'};
    // An IPv6 literal goes as its 16 bytes: as a name the server would look it up and fail.
    std::uint8_t v6[16];
    if (!IPv6Literal(FAddrStr, &v6).empty()) {
        request += '\x04';
        request.append(reinterpret_cast<const char*>(v6), sizeof v6);
    } else {
        request += '\x03';
        request += static_cast<char>(FAddrStr.size());
        request += FAddrStr;
    }
    // The port goes high byte first: 8080 is sent as 1F 90.
    request += static_cast<char>(FTargetPort >> 8);
    request += static_cast<char>(FTargetPort & 0xFF);
    FSocksState = 3;
    SendBytes(request);
}

// Adds up to Max bytes to the reply collected so far. True does not mean that the reply is
// complete, or even that anything came, so callers check FRcvCnt afterwards. False means
// SocksError has already ended the handshake.
bool TCustomSocksWSocket::ReceiveReply(int Max) {
    // Asking for zero bytes would return 0, which below is taken for a closed connection.
    if (Max <= 0) return true;
    const int n = TCustomWSocket::Receive(FRcvBuf + FRcvCnt, Max);
    if (n > 0) {
        FRcvCnt += n;
        return true;
    }
    const int error = n < 0 ? LastError() : 0;
    if (n < 0 && (error == 0 || error == WSAEWOULDBLOCK)) return true; // nothing more yet
    // A reply cut short is no grant: the owner must not take the connection for one.
    if (FSocksState == 2) TriggerSocksAuthState(socksAuthFailure);
    // SocksError clears the state, so the test for a running authentication has to come before it.
    // An orderly close has no system error and is reported as SocksErrorClosed.
    SocksError(error != 0 ? error : SocksErrorClosed,
               "connection closed before the socks reply was complete");
    return false;
}

bool TCustomSocksWSocket::TriggerDataAvailable(WORD Error) {
    if (FSocksState == 0) return TCustomWSocket::TriggerDataAvailable(Error);
    if (Error != 0) {
        SocksError(Error, "data receive error");
        return false;
    }
    switch (FSocksState) {
    case 1:
        return HandleMethodReply();
    case 2:
        return HandleAuthReply();
    case 3:
        return FSocksLevel[0] == '4' ? HandleSocks4Reply() : HandleSocks5Reply();
    default:
        SocksError(SocksErrorInternal, "internal error");
        return true;
    }
}

bool TCustomSocksWSocket::HandleMethodReply() {
    // Only the two reply bytes are taken; whatever follows stays for the next step.
    if (!ReceiveReply(2 - FRcvCnt)) return true;
    if (FSocksLevel[0] == '4') {
        SocksError(SocksErrorLogic, "TWSocket logic error");
        return true;
    }
    if (FRcvCnt < 2) return true;
    // Clears the count so the next reply starts at the front of the buffer. The two bytes
    // themselves remain there for the tests below.
    FRcvCnt = 0;
    if (FRcvBuf[0] != 0x05) {
        SocksError(SocksErrorVersion, "socks version error");
    } else if (FRcvBuf[1] == 0x00) {
        // User code authentication was offered but the server lets the client in without it, so
        // the connect request follows at once.
        if (FSocksMethod != 0) TriggerSocksAuthState(socksAuthNotRequired);
        SendSocks5Connect();
    } else if (FRcvBuf[1] == 0x02) {
        SendSocks5Auth();
    } else {
        SocksError(SocksErrorMethod, "authentification method not acceptable");
    }
    return true;
}

bool TCustomSocksWSocket::HandleAuthReply() {
    if (!ReceiveReply(2 - FRcvCnt)) return true;
    // A wrong version is refused on the first byte, without waiting for the second.
    if (FRcvCnt >= 1 && FRcvBuf[0] != 0x01) {
        SocksError(SocksErrorVersion, "socks version error");
        return true;
    }
    if (FRcvCnt < 2) return true;
    if (FRcvBuf[1] != 0x00) {
        SocksError(SocksErrorAuthFailed, "socks authentication failed");
        return true;
    }
    FRcvCnt = 0;
    TriggerSocksAuthState(socksAuthSuccess);
    SendSocks5Connect();
    return true;
}

bool TCustomSocksWSocket::HandleSocks4Reply() {
    // The reply has a fixed 8 bytes and no more are read, so data from the target stays in the
    // socket and needs no leftover handling.
    if (!ReceiveReply(8 - FRcvCnt)) return true;
    if (FRcvCnt < 8) return true;
    FRcvCnt = 0;
    if (FRcvBuf[0] != 0x00) {
        SocksError(SocksErrorVersion, "socks version error");
        return true;
    }
    switch (FRcvBuf[1]) {
    case 0x5A:
        // The state must be 0 first, or the call to TriggerDataAvailable would come back into this
        // handler. That call lets the owner read data that arrived right behind the reply.
        FSocksState = 0;
        TCustomWSocket::NotifyConnected(0);
        TriggerDataAvailable(0);
        break;
    case 0x5B:
        SocksError(SocksErrorRejected, "request rejected or failed");
        break;
    case 0x5C:
        // The same number that SOCKS 5 reply code 5, also a refused connection, yields: 20003 + 5.
        SocksError(20008, "connection refused");
        break;
    case 0x5D:
        SocksError(SocksErrorAuthFailed, "authentification failed");
        break;
    default:
        SocksError(SocksErrorUnassigned, "unassigned error #" + std::to_string(FRcvBuf[1]));
    }
    return true;
}

bool TCustomSocksWSocket::HandleSocks5Reply() {
    // The reply's length is unknown until its address type is read, so this takes whatever fits in
    // the buffer, possibly including the target's first data.
    if (!ReceiveReply(static_cast<int>(sizeof FRcvBuf) - 1 - FRcvCnt)) return true;
    if (FRcvCnt >= 1 && FRcvBuf[0] != 0x05) {
        SocksError(SocksErrorVersion, "socks version error");
        return true;
    }
    // A refusal is acted on after two bytes, whether or not the rest of the reply follows.
    if (FRcvCnt >= 2 && FRcvBuf[1] != 0) {
        static const char* texts[] = {"general SOCKS server failure", "connection not allowed by ruleset",
                                      "network unreachable",          "host unreachable",
                                      "connection refused",           "time to live expired",
                                      "command not supported",        "address type not supported"};
        const int code = FRcvBuf[1];
        // Code 4 becomes error 20007 with texts[3], "host unreachable".
        if (code >= 1 && code <= 8)
            SocksError(20003 + code, texts[code - 1]);
        else
            SocksError(SocksErrorUnassigned, "unassigned error #" + std::to_string(code));
        return true;
    }
    // Byte 3 holds the address type and byte 4 the length of a name, so five bytes are needed to
    // work out the total.
    if (FRcvCnt < 5) return true;
    // The bound address: 4 bytes of IPv4, a counted name, or 16 bytes of IPv6 (a server that reached
    // the target over IPv6 names its own end that way), then the port.
    const int type = FRcvBuf[3];
    // Four header bytes, the address and two port bytes: 4 + 4 + 2 = 10 for IPv4, 4 + 16 + 2 = 22
    // for IPv6, and 7 plus the name's length, whose count takes a byte. An unknown type gets 5,
    // already received, so it reaches the error below instead of waiting.
    const int length = type == 1 ? 10 : type == 3 ? 7 + FRcvBuf[4] : type == 4 ? 22 : 5;
    if (FRcvCnt < length) return true;
    int offset;
    if (type == 1) {
        FBoundAddr = std::to_string(FRcvBuf[4]) + "." + std::to_string(FRcvBuf[5]) + "." +
                     std::to_string(FRcvBuf[6]) + "." + std::to_string(FRcvBuf[7]);
        offset = 8;
    } else if (type == 3) {
        FBoundAddr.assign(reinterpret_cast<const char*>(FRcvBuf + 5), FRcvBuf[4]);
        offset = 5 + FRcvBuf[4];
    } else if (type == 4) {
        char text[INET6_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET6, FRcvBuf + 4, text, sizeof text);
        FBoundAddr = text;
        offset = 20;
    } else {
        SocksError(20011, "address type not supported");
        return true;
    }
    FBoundPort = std::to_string((FRcvBuf[offset] << 8) | FRcvBuf[offset + 1]);
    FSocksState = 0;
    TCustomWSocket::NotifyConnected(0);
    // What lies beyond the port belongs to the target's data stream. With 15 bytes received and an
    // IPv4 reply, offset is 8, the reply ends at 10 and 5 bytes are left over from there.
    FLeftover = std::max(0, FRcvCnt - (offset + 2));
    FLeftoverPos = offset + 2;
    TriggerDataAvailable(0);
    return true;
}

int TCustomSocksWSocket::GetRcvdCount() {
    // While leftover bytes remain, only they are counted, matching what a single RecvInto can
    // deliver.
    if (FLeftover > 0) return FLeftover;
    return TCustomWSocket::GetRcvdCount();
}

int TCustomSocksWSocket::RecvInto(void* Buffer, int BufferSize) {
    if (FLeftover <= 0) return TCustomWSocket::RecvInto(Buffer, BufferSize);
    // A read is served from the leftover or from the socket, not from both, so it may return less
    // than asked although more waits. With 5 bytes left and a 3-byte buffer, successive reads give
    // 3, then 2, then socket data.
    const int count = std::min(BufferSize, FLeftover);
    std::memcpy(Buffer, FRcvBuf + FLeftoverPos, static_cast<std::size_t>(std::max(count, 0)));
    FLeftoverPos += count;
    FLeftover -= count;
    return count;
}

void TCustomSocksWSocket::TriggerSessionClosed(WORD Error) {
    // A close while the authentication reply is due counts as a failed authentication. After
    // SocksError the state is 0, so the failure is not announced a second time here.
    if (FSocksState == 2) TriggerSocksAuthState(socksAuthFailure);
    TCustomWSocket::TriggerSessionClosed(Error);
}
