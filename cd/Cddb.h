// TCddb: the CD database client. It reads a disc's table of contents through drive access, computes
// the disc identifier, asks an online CD database (by default the public server CddbPublicServer, which
// serves the protocol over HTTP at "/~cddb/cddb.cgi") for matching entries with "cddb query" and fetches
// the chosen one with "cddb read", both as HTTP GET requests greeted with the user's e-mail address, and
// parses the entry into its disc record. It asks at protocol level 6, where entries come in UTF-8, and
// asks again at level 5 a server that refuses that level. It submits an entry over HTTP to the server's
// submission script. Replies arrive from the message loop; every outcome is reported as a status text.
// The component also carries the reply handlers of the database's own line protocol (on its socket) and
// of mailed submissions, which run when such replies arrive.
#pragma once

#include "cd/CDInfo.h"
#include "cd/CddbText.h"
#include "platform/rtl/Component.h"
#include "platform/rtl/ObjectEvent.h"
#include "platform/rtl/WinTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Exception;
class TWSocket;
class TSmtpCli;
class THttpCli;
class TMemoryStream;
class TStrings;

enum TServerType { CDDBP = 0, HTTP = 1 };
enum TSubmissionType { TEST = 0, SUBMIT = 1 };
enum TLocalCDDBType { lctWIN = 0, lctUNIX = 1 };

struct TLocation {
    std::string Latitude;
    std::string Longitude;
    std::string Description;
};

struct TServer {
    std::string Site;
    std::string Address; // the server's path
    TServerType Protocol = CDDBP;
    int Port = 0;
    TLocation Location;
};

using TServerArray = std::array<TServer, 100>;

using TStatusEvent = TEvent<TObject*, const std::string&>;
// The matches of a query and the index of the one to read (-1 for none).
using TMatchEvent = TEvent<TObject*, const TMatchArray&, int&>;

// What the client is doing; RequestState() holds one of these.
namespace cddb_state {
inline constexpr int NotConnected = -1;
inline constexpr int Connected = 0;
inline constexpr int HandshakeSent = 1;
inline constexpr int HandshakeDone = 2;
inline constexpr int MatchChosen = 3;
inline constexpr int MatchListComplete = 4;
inline constexpr int NoUsableMatch = 5;
inline constexpr int QuerySent = 6;
inline constexpr int ServerListRequested = 7;
inline constexpr int ServerListComplete = 8;
inline constexpr int ProtocolLevelRequested = 9;
inline constexpr int ProtocolLevel5 = 10;
inline constexpr int ReadSent = 11;
inline constexpr int EntryRead = 12;
inline constexpr int ReadFailed = 13;
inline constexpr int SubmissionSent = 14;
inline constexpr int QuitSent = 15;
inline constexpr int HttpFailed = 16;
inline constexpr int BannerReadOnly = 17;
inline constexpr int BannerReadWrite = 18;
inline constexpr int NoServerList = 19;
inline constexpr int MailSubmissionFailed = 21;
inline constexpr int SubmissionAccepted = 22;
inline constexpr int SubmissionRefused = 23;
} // namespace cddb_state

// The largest reply the client takes from the database. A real entry, 99 tracks with their titles and
// extended data at most, is some tens of kilobytes, a match list less; anything larger is refused
// before it is kept, split into lines and joined again (each of which copies it).
inline constexpr std::int64_t CddbMaxReplySize = 4 * 1024 * 1024;

// The public CD database the client asks unless told otherwise: a successor of the first free one,
// serving the protocol over HTTP on port 80 at "/~cddb/cddb.cgi".
inline constexpr const char* CddbPublicServer = "gnudb.gnudb.org";

class TCddb : public TComponent {
public:
    explicit TCddb(TComponent* AOwner);
    ~TCddb() override;

    // ---- Settings
    bool InternalTOCRetrieve = false;
    TCDInterface CDInterface = cdiAutoDetect;
    std::string LocalCDDBPath = ".\\";
    std::string LocalCDDBDLLPath = ".\\LocalCDDB.dll";
    // The user's e-mail address: the user and host of the greeting (split at its last "@") and the sender
    // of submissions.
    std::string EmailUser;
    // Where mailed submissions would go; no operation mails one.
    std::string EmailSubmit;
    std::string EmailTestSubmit;
    std::string ServerAddr;
    std::string ServerAdditionalAddr = "/~cddb/cddb.cgi";
    std::string ServerPort;
    TServerType ServerType = CDDBP;
    std::string ServerLatitude, ServerLongitude, ServerDescription;
    TSubmissionType SubmissionType = TEST;
    std::string MailServerAddress;
    std::string MailServerPort;
    std::string ClientName;
    std::string ClientVersion = "v0.1.76 Development";
    std::string ClientComments;
    // The protocol level a lookup asks at first (see CddbUtf8Level).
    int ProtocolLevel = CddbUtf8Level;

    TLocalCDDBType LocalCDDBType() const { return FLocalCDDBType; }
    // Values other than the two are ignored.
    void SetLocalCDDBType(TLocalCDDBType Value);
    const std::string& NoteToUser() const { return FNoteToUser; }
    // Keeps the first 70 characters.
    void SetNoteToUser(const std::string& Value);
    // The HTTP client's proxy settings.
    std::string ProxyAddress() const;
    void SetProxyAddress(const std::string& Value);
    std::string ProxyPort() const;
    void SetProxyPort(const std::string& Value);
    std::string ProxyUsername() const;
    void SetProxyUsername(const std::string& Value);
    std::string ProxyPassword() const;
    void SetProxyPassword(const std::string& Value);

    // ---- Operations
    // Rescans the drives and reads the table of contents of drive Index into CDInfo().TOC, with the
    // disc identifier; true on success. An index past the drives changes nothing and gives false.
    bool ReadDriveTOC(std::uint8_t Index);
    bool RereadTOC() { return ReadDriveTOC(FDrives.CurrentDrive); }
    // The device path of the current drive; empty (with a status) without drive access.
    std::string GetDrivePath();
    // Starts the query for the disc; true when the request was NOT started.
    bool Query();
    // Fetches the entry of the chosen match; true when nothing was sent. It needs a query that ended
    // with a choice, a category made of letters and an 8-hex-digit disc id.
    bool ReadEntry();
    // Parses the entry lines read into CDInfo() and reads the disc's table of contents again: 0, or
    // -4 for a corrupt entry, which leaves CDInfo() as it was and says so in a status.
    int ParseEntry();
    // Sends Entry (an entry in its published text format, in UTF-8) to the server's submission script
    // (CddbSubmitPath) as an HTTP POST, for the disc record's category and identifier, from EmailUser,
    // in SubmissionType's mode. True when nothing was sent: no HTTP server, an address CddbEmailProblem
    // finds wrong, or no valid category and disc identifier (each said in a status).
    bool Submit(const std::string& Entry);
    void AbortRequest();

    TCDInfo& CDInfo() { return FCDInfo; }
    const TCDDriveTable& Drives() const { return FDrives; }
    int RequestState() const { return FRequestState; }
    // Why the current lookup ended without names, in words a user understands (the server's own words
    // quoted a line long at most); empty while it has not failed.
    const std::string& FailureReason() const { return FFailureReason; }
    // Whether the failure may pass when the lookup is tried again later (a time-out, a busy server),
    // rather than stay until something is changed (a missing page, a refusal, a wrong address).
    bool FailureMayPass() const { return FFailureMayPass; }
    // Whether the query ended with the database's answer that it has no entry for the disc: no failure
    // of the server's.
    bool FoundNoMatch() const { return FFoundNoMatch; }
    // Whether the lookup ended with the database refusing the request by an error reply of its own (a
    // code from 500 on): a greeting it does not accept is refused so, and then the user's address is
    // what to look at.
    bool ServerRefused() const { return FServerRefused; }
    // The protocol level the current lookup asks at: ProtocolLevel, or 5 once the server refused that.
    int LookupLevel() const { return FLevel; }
    // Where the lookup goes, as a user would type it: "http://host[:port]/path" (port 80 left out).
    std::string ServerLocation() const;
    bool Shook() const { return FShook; }
    const TMatchArray& Matches() const { return FMatches; }
    const TEntryArray& EntryLines() const { return FEntryLines; }
    const TServerArray& Sites() const { return FSites; }
    // The line-protocol socket, the mail client and the HTTP client the component owns.
    TWSocket& Socket() { return *FSocket; }
    TSmtpCli& SmtpClient() { return *FSmtp; }
    THttpCli& HttpClient() { return *FHttp; }

    // ---- Events
    TStatusEvent OnStatusMessage;
    TStatusEvent OnDataExchange;
    TMatchEvent OnMatch;

private:
    void Status(const std::string& Text);
    void DataExchange(const std::string& Text);
    bool StartGet(const std::string& Url, int State);
    // A request the connection refused to start (`Call` names how it was to be sent): the failure, its
    // reason for the user and the status line.
    void RequestNotStarted(const Exception& E, const char* Call);
    // ParseEntry without the status.
    int ParseEntryLines();
    std::string HelloPart() const;
    // The start of every request's address: "http://host:port".
    std::string ServerBase() const;
    bool StartQuery();
    void ResetOutcome();

    void HttpRequestDone(WORD Error);
    void HttpBeforeHeaderSend(TStrings* Headers);
    void QueryReply(const std::string& Line);
    void ReadReply(const std::string& Line);
    void ServerListReply(const std::string& Line);
    void SubmissionReply(const std::string& Line);
    void GeneralReply(const std::string& Line);
    void ChooseMatch();

    void SocketConnected();
    void SocketClosed();
    void SocketDataAvailable();
    void BannerReply(const std::string& Line);
    void HandshakeReply(const std::string& Line);
    void ProtocolReply(const std::string& Line);

    // Request is the mail client's request code.
    void SmtpRequestDone(int Request, WORD Error);
    void SmtpHeaderLine(std::string& Line);

    std::unique_ptr<TWSocket> FSocket;
    std::unique_ptr<TSmtpCli> FSmtp;
    std::unique_ptr<THttpCli> FHttp;
    std::unique_ptr<TMemoryStream> FSendStream;
    std::unique_ptr<TMemoryStream> FRcvdStream;

    TCDDriveTable FDrives;
    TCDInfo FCDInfo;
    TMatchArray FMatches;
    TEntryArray FEntryLines;
    TServerArray FSites;
    int FRequestState = cddb_state::NotConnected;
    std::string FFailureReason;
    bool FFailureMayPass = false;
    bool FFoundNoMatch = false;
    bool FServerRefused = false;
    int FLevel = CddbUtf8Level;
    // Set by a query reply that refused the protocol level: the query is asked again at level 5.
    bool FAskAtLatin1Level = false;
    bool FShook = false;
    // The status line that announces a match list or an entry was read, and its "." was not yet.
    bool FListFollows = false;
    TLocalCDDBType FLocalCDDBType = lctUNIX;
    std::string FNoteToUser;
};

// Splits a reply into lines, whatever the server ends them with (CR LF, CR or LF; the last may have
// no end); a zero byte ends the text.
std::vector<std::string> SplitReplyLines(std::string_view Document);
