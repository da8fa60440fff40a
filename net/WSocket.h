// TCustomWSocket: the event-driven TCP/UDP socket. Operations start work and return; the system's
// notifications arrive as messages on the socket's hidden window and become events on the owner.
#pragma once

#include "net/NetWndControl.h"
#include "platform/rtl/ObjectEvent.h"
#include "platform/rtl/Set.h"

#include <cstdint>
#include <memory>
#include <string>

#include "net/NetLogger.h"

// Ties one socket handle to its state, its end points as text and numbers, its options and at most
// one pending name look-up. A caller fills in the end point and options, starts an operation, and
// hears of the outcome through the On... events. Between a window message and its event lie
// virtual Handle and Trigger methods, where derived layers can step in. Look-up results stay in
// the object until the next accepted look-up clears them, so they have to be read or copied before
// then.
class TNetBufferHandler;
class TStringList;

// Both the old and the new value are passed to OnChangeState. A new socket starts at wsClosed,
// which is the last enumerator and not zero, so zero-filled memory would read as wsInvalidState
// instead of a closed socket.
enum TSocketState {
    wsInvalidState,
    wsOpened,
    wsBound,
    wsConnecting,
    wsSocksConnected,
    wsConnected,
    wsAccepting,
    wsListening,
    wsClosed
};
enum TSocketSendFlags { wsSendNormal, wsSendUrgent };
enum TSocketLingerOnOff { wsLingerOff, wsLingerOn, wsLingerNoSet };
enum TSocketKeepAliveOnOff { wsKeepAliveOff, wsKeepAliveOnCustom, wsKeepAliveOnSystem };
enum TWSocketOption { wsoNoReceiveLoop, wsoTcpNoDelay, wsoSIO_RCVALL };
using TWSocketOptions = Set<TWSocketOption, 8>;

using TSocket = int;
// Descriptors are signed here and 0 is a possible one, so test a handle against this constant and
// not against zero.
constexpr TSocket INVALID_SOCKET = -1;

// The system's IPv4 address block: family, port and address in network byte order.
struct TSockAddrIn {
    // 2 is AF_INET, the IPv4 family.
    std::uint16_t sin_family = 2;
    // Network byte order puts the high byte first: port 80 (0x0050) reads as 0x5000 on a
    // little-endian machine. Convert before comparing or printing it.
    std::uint16_t sin_port = 0;
    std::uint32_t sin_addr = 0;
    // Pads the block to 16 bytes (2 + 2 + 4 + 8), the size of the system's own sockaddr_in.
    std::uint8_t sin_zero[8] = {};
};

using TDataAvailable = TEvent<TObject*, WORD>;
using TDataSent = TEvent<TObject*, WORD>;
using TSessionClosed = TEvent<TObject*, WORD>;
using TSessionAvailable = TEvent<TObject*, WORD>;
using TSessionConnected = TEvent<TObject*, WORD>;
using TDnsLookupDone = TEvent<TObject*, WORD>;
using TSendData = TEvent<TObject*, int>;
using TChangeState = TEvent<TObject*, TSocketState, TSocketState>;

class TCustomWSocket : public TNetWndControl {
public:
    explicit TCustomWSocket(TComponent* AOwner);
    // Defined out of line because the unique_ptr members point to types that are only
    // forward-declared here; deleting them needs the complete types.
    ~TCustomWSocket() override;

    // Connection life.
    virtual void Connect();
    virtual void Listen();
    virtual TSocket Accept();
    virtual void Dup(TSocket NewHSocket);
    virtual void Close();
    virtual void CloseDelayed();
    virtual void Abort();
    virtual void Shutdown(int How);
    virtual void Flush();
    virtual void WaitForClose();
    virtual void Pause();
    virtual void Resume();

    // Data transfer.
    virtual int Send(const void* Data, int Len);
    int SendStr(const std::string& Str);
    int SendChar(char C);
    virtual int SendTo(const TSockAddrIn& Dest, const void* Data, int Len);
    virtual void QueueData(const void* Data, int Len);
    virtual int Receive(void* Buffer, int BufferSize);
    virtual std::string ReceiveStr();
    virtual int ReceiveFrom(void* Buffer, int BufferSize, TSockAddrIn& From);
    virtual int GetRcvdCount();

    // Name look-ups that do not block; OnDnsLookupDone reports the outcome.
    virtual void DnsLookup(const std::string& HostName);
    // Takes a dotted IPv4 address. The host name becomes DnsResult, and the name followed by its
    // aliases fills DnsResultList.
    virtual void ReverseDnsLookup(const std::string& HostAddr);
    // Unlike its neighbours this one blocks: the resolver runs on the calling thread, and
    // OnDnsLookupDone is raised before the call returns.
    virtual void ReverseDnsLookupSync(const std::string& HostAddr);
    // Ends a pending look-up with OnDnsLookupDone and WSAEINTR. With nothing pending it does
    // nothing and raises no event; during destruction the look-up is dropped silently.
    virtual void CancelDnsLookup();
    // The first entry of DnsResultList after a successful look-up. It is emptied when a new
    // look-up is accepted and stays empty while that one is pending or if it fails.
    const std::string& DnsResult() const { return FDnsResult; }
    // Gives the socket's own list, not a copy. The next accepted look-up clears it in place, so
    // copy the entries first if an event handler is going to start another one.
    TStringList& DnsResultList() const { return *FDnsResultList; }

    // Addresses. GetPeerName is -1 unless connected; both give the system's result otherwise.
    int GetPeerName(TSockAddrIn& Name);
    int GetSockName(TSockAddrIn& Name);
    std::string GetPeerAddr();
    std::string GetPeerPort();
    std::string GetBoundAddr();
    std::string GetBoundPort();

    // Options.
    void SetSocketRcvBufSize(int Size);
    void SetSocketSndBufSize(int Size);
    int SocketRcvBufSize() const { return FSocketRcvBufSize; }
    int SocketSndBufSize() const { return FSocketSndBufSize; }
    int BufSize() const;
    void SetBufSize(int Value);

    // Properties.
    const std::string& Addr() const { return FAddrStr; }
    void SetAddr(const std::string& Value);
    const std::string& Port() const { return FPortStr; }
    void SetPort(const std::string& Value);
    const std::string& Proto() const { return FProtoStr; }
    void SetProto(const std::string& Value);
    const std::string& LocalAddr() const { return FLocalAddr; }
    void SetLocalAddr(const std::string& Value);
    const std::string& LocalPort() const { return FLocalPortStr; }
    void SetLocalPort(const std::string& Value);
    TSocketState State() const { return FState; }
    TSocket HSocket() const { return FHSocket; }
    bool AllSent() const { return FAllSent; }
    bool Paused() const { return FPaused; }
    int LastError() const { return FLastError; }
    void SetLastError(int Value) { FLastError = Value; }
    int QueuedBytes() const { return FQueuedBytes; }
    std::int64_t BytesReceived() const { return FBytesReceived; }
    TWSocketOptions ComponentOptions() const { return FComponentOptions; }
    void SetComponentOptions(TWSocketOptions Value) { FComponentOptions = Value; }
    int ListenBacklog() const { return FListenBacklog; }
    void SetListenBacklog(int Value) { FListenBacklog = Value; }
    TSocketSendFlags SendFlags() const;
    void SetSendFlags(int Value);
    TSocketLingerOnOff LingerOnOff() const { return FLingerOnOff; }
    void SetLingerOnOff(TSocketLingerOnOff Value) { FLingerOnOff = Value; }
    int LingerTimeout() const { return FLingerTimeout; }
    void SetLingerTimeout(int Value) { FLingerTimeout = Value; }
    TSocketKeepAliveOnOff KeepAliveOnOff() const { return FKeepAliveOnOff; }
    void SetKeepAliveOnOff(TSocketKeepAliveOnOff Value) { FKeepAliveOnOff = Value; }
    int KeepAliveTime() const { return FKeepAliveTime; }
    void SetKeepAliveTime(int Value) { FKeepAliveTime = Value; }
    int KeepAliveInterval() const { return FKeepAliveInterval; }
    void SetKeepAliveInterval(int Value) { FKeepAliveInterval = Value; }
    bool MultiCast() const { return FMultiCast; }
    void SetMultiCast(bool Value) { FMultiCast = Value; }
    const std::string& MultiCastAddrStr() const { return FMultiCastAddrStr; }
    void SetMultiCastAddrStr(const std::string& Value) { FMultiCastAddrStr = Value; }
    int MultiCastIpTTL() const { return FMultiCastIpTTL; }
    void SetMultiCastIpTTL(int Value) { FMultiCastIpTTL = Value; }
    bool ReuseAddr() const { return FReuseAddr; }
    void SetReuseAddr(bool Value) { FReuseAddr = Value; }
    int FlushTimeout() const { return FFlushTimeout; }
    void SetFlushTimeout(int Value) { FFlushTimeout = Value; }
    std::uint8_t ReqVerLow() const;
    void SetReqVerLow(std::uint8_t Value);
    std::uint8_t ReqVerHigh() const;
    void SetReqVerHigh(std::uint8_t Value);
    TNetLogger* NetLogger() const { return FNetLogger; }
    void SetNetLogger(TNetLogger* Value);

    // Events.
    TDataAvailable OnDataAvailable;
    TDataSent OnDataSent;
    TSendData OnSendData;
    TSessionClosed OnSessionClosed;
    TSessionAvailable OnSessionAvailable;
    TSessionConnected OnSessionConnected;
    TChangeState OnChangeState;
    TDnsLookupDone OnDnsLookupDone;
    TNotifyEvent OnError;

    void HandleMessage(TNetMessage& Msg) override;
    void HandleBackgroundError(Exception& E) override;
    void AttachToThread() override;
    void DetachFromThread() override;

    void Notification(TComponent* AComponent, TOperation Operation) override;

protected:
    int MessageCountNeeded() const override { return 7; }
    void RegisterMessages() override;
    void UnregisterMessages() override;
    // Goes through the virtual Abort, so a derived class that overrides Abort changes what happens
    // on this path as well.
    void AbortOnError() override { Abort(); }

    // Error reporting: OnError when assigned, else ESocketException.
    virtual void RaiseError(const std::string& Msg);
    // Sets one part of the remote end point (its text, whether it is given, and that it must be resolved
    // again); refused while the socket is not closed.
    void SetEndPointPart(const char* Name, const std::string& Value, std::string& Text, bool& Assigned,
                         bool& Resolved);
    void ReportWinsockError(const std::string& Operation);
    void ChangeState(TSocketState NewState);
    virtual void ResetDefaults();
    virtual void CloseSocket(bool ShutdownFirst, int Error);
    virtual void AbortSocket(int Error);
    // False (after reporting) when the socket could not be bound.
    bool BindSocket();
    void ApplyLinger();
    void ApplyKeepAlive();
    void DiscardSendBuffer();
    void RequestEvents();

    // Event triggers; the proxy and line layers override some of them.
    virtual bool TriggerDataAvailable(WORD Error);
    virtual void TriggerSessionAvailable(WORD Error);
    virtual void NotifyConnected(WORD Error);
    virtual void TriggerSessionConnected(WORD Error);
    virtual void TriggerSessionClosed(WORD Error);
    virtual void TriggerDataSent(WORD Error);
    virtual void TriggerSendData(int BytesSent);
    virtual void TriggerChangeState(TSocketState OldState, TSocketState NewState);
    // Error is 0 on success, otherwise a Winsock code. Literal addresses, rejected arguments and
    // the synchronous look-up reach this method before the starting call returns, so an override
    // must cope with running inside that call as well as from a window message.
    virtual void TriggerDnsLookupDone(WORD Error);
    virtual void TriggerError();

    virtual void HandleSelectEvent(TNetMessage& Msg);
    virtual void HandleConnectEvent(WORD Error);
    virtual void HandleReadEvent(WORD Error);
    virtual void HandleWriteEvent(WORD Error);
    virtual void HandleAcceptEvent(WORD Error);
    virtual void HandleCloseEvent(WORD Error);
    // The message carries the look-up's handle in WParam and the error code in the high word of
    // LParam; the results themselves wait in a shared table under that handle.
    void HandleDnsReply(TNetMessage& Msg);
    // Reads the same message layout as HandleDnsReply, but for replies that carry a host name and
    // its aliases instead of addresses.
    void HandleReverseDnsReply(TNetMessage& Msg);

    // 3.126: the receive loop and the send drain.
    void DeliverReceivedData(WORD Error, TWSocketOptions Options);
    virtual int RecvInto(void* Buffer, int BufferSize);
    virtual void TryToSend();
    virtual int TransmitBlock(const void* Data, int Len);

    bool LogEnabled(TLogOption Option) const;
    void WriteLog(TLogOption Option, const std::string& Text);
    std::string ObjectAddressText() const;

    // Either sign is enough: the component's own csDestroying state or FDestroying.
    // CancelDnsLookup asks this so that no event reaches the owner during destruction.
    bool Destroying() const { return ComponentState().Contains(csDestroying) || FDestroying; }

    TSocket FHSocket = INVALID_SOCKET;
    TSocketState FState = wsClosed;
    // Used for IPv6 peers too, since it then still supplies the port.
    TSockAddrIn FSin;
    // The peer is an IPv6 literal (stream connections only); its address, the port being in FSin.
    bool FIPv6 = false;
    // The 128-bit address as 16 bytes; it has meaning only while FIPv6 is true.
    std::uint8_t FSin6Addr[16] = {};
    int FType = 1; // 1 stream, 2 datagram, 3 raw
    // 6 is the IP protocol number of TCP. It agrees with the stream type above and the "tcp" text
    // below, so a change of protocol has to keep all three in step.
    int FProto = 6;
    std::string FAddrStr, FPortStr, FProtoStr = "tcp", FLocalAddr = "0.0.0.0", FLocalPortStr = "0";
    // Assigned means that a text has been given, Resolved that its numeric form is up to date. New
    // text therefore has to clear Resolved, or a connection would use the previous number.
    bool FAddrAssigned = false, FAddrResolved = false;
    bool FPortAssigned = false, FPortResolved = false;
    // Starts as assigned because FProtoStr already holds "tcp", whereas the address and port texts
    // start empty.
    bool FProtoAssigned = true, FProtoResolved = false;
    bool FLocalPortResolved = false;
    std::uint16_t FPortNum = 0, FLocalPortNum = 0;
    long FEventMask = 0;
    // True at the start because nothing is waiting, in agreement with FQueuedBytes being 0.
    bool FAllSent = true;
    bool FPaused = false;
    bool FCloseReported = false;
    int FQueuedBytes = 0;
    // 64 bits wide because a long transfer can pass 2,147,483,647 bytes, where a 32-bit int would
    // overflow.
    std::int64_t FBytesReceived = 0;
    int FLastError = 0;
    int FSocketSndBufSize = 0, FSocketRcvBufSize = 0;
    // These numbers are run-time values, so they can't serve as case labels. The two look-up
    // messages must be set before a look-up starts: StartLookup hands the number to its worker,
    // and one still at zero would be posted as WM_NULL.
    UINT FMsg_WM_ASYNCSELECT = 0, FMsg_WM_ASYNCGETHOSTBYNAME = 0, FMsg_WM_ASYNCGETHOSTBYADDR = 0,
         FMsg_WM_CLOSE_DELAYED = 0, FMsg_WM_WSOCKET_RELEASE = 0, FMsg_WM_TRIGGER_DATA = 0;

private:
    // A forward look-up uses Host and passes 0 for Address. A reverse one resolves Address and
    // needs Host only for the text of an error report.
    void StartLookup(bool Reverse, std::uint32_t Address, const std::string& Host);
    // Forgets the pending look-up without raising an event; CancelDnsLookup adds the event. The
    // worker thread is not stopped.
    void CancelPendingLookup();

    std::unique_ptr<TNetBufferHandler> FBufHandler;
    // DnsResultList() dereferences this without a check, so it has to exist for as long as callers
    // can reach the socket.
    std::unique_ptr<TStringList> FDnsResultList;
    std::string FDnsResult;
    // Zero means that no look-up is pending. Handles are counted from 1, so a real one can't be
    // mistaken for that. A reply whose handle differs from this value is discarded.
    std::uint64_t FDnsLookupHandle = 0;
    bool FHeldReply = false;
    TNetMessage FHeldMessage;
    TWSocketOptions FComponentOptions;
    int FListenBacklog = 5;
    // Kept as an int while SendFlags() returns the enumeration, so the getter has to convert.
    int FSendFlags = 0;
    TSocketLingerOnOff FLingerOnOff = wsLingerOn;
    int FLingerTimeout = 0;
    TSocketKeepAliveOnOff FKeepAliveOnOff = wsKeepAliveOff;
    int FKeepAliveTime = 0, FKeepAliveInterval = 0;
    bool FMultiCast = false;
    std::string FMultiCastAddrStr;
    // A time to live of 1 keeps multicast datagrams on the local network, because routers don't
    // forward them.
    int FMultiCastIpTTL = 1;
    bool FReuseAddr = false;
    int FFlushTimeout = 60;
    // Null until a logger is set, so logging code has to work without one.
    TNetLogger* FNetLogger = nullptr;
    bool FDestroying = false;
};
