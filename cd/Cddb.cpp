#include "cd/Cddb.h"

#include "cd/AspiCD.h"
#include "cd/CddbFailures.h"
#include "cd/CddbText.h"
#include "cd/LocalCDDB.h"
#include "net/HttpProt.h"
#include "net/LineWSocket.h"
#include "net/Resolution.h"
#include "net/SmtpMessage.h"
#include "net/WinsockErrors.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"

namespace cddb_detail {

using namespace cddb_state;

// The reply code of a line: its first three characters as a number, -1 when they are not digits.
int ReplyCode(const std::string& Line) {
    if (Line.size() < 3) return -1;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = Line[static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return -1;
        code = code * 10 + (c - '0');
    }
    return code;
}

bool StartsWithDigit(const std::string& Line) {
    return !Line.empty() && Line[0] >= '0' && Line[0] <= '9';
}

template <std::size_t N>
void StoreInFirstEmpty(std::array<std::string, N>& Entries, const std::string& Text) {
    for (std::string& entry : Entries)
        if (entry.empty()) {
            entry = Text;
            return;
        }
}

std::string UpTo(const std::string& Text, char Stop) {
    return Text.substr(0, Text.find(Stop));
}

// Whether a match "category discid title" goes on past its identifier to a title: a line cut short
// before it would be offered as a row that names nothing.
bool HasTitle(const std::string& Match) {
    const std::string text = Trim(Match);
    const auto blank = text.find(' ');
    return blank != std::string::npos && text.size() > blank + 10 && text[blank + 9] == ' ' &&
           !Trim(text.substr(blank + 10)).empty();
}

// A line of a match list: "category discid title", the category letters, the identifier 8 hex digits,
// and a title.
bool IsMatchLine(const std::string& Line) {
    const std::string text = Trim(Line);
    const auto blank = text.find(' ');
    if (blank == std::string::npos) return false;
    const std::string_view view(text);
    return IsValidCategory(view.substr(0, blank)) && IsValidDiscId(view.substr(blank + 1, 8)) &&
           HasTitle(text);
}

// A refusal of the protocol level asked: "501 Illegal protocol level", or another error reply that
// names the level.
bool RefusesProtocolLevel(int Code, const std::string& Line) {
    if (Code == 501) return true;
    return Code / 100 == 5 && LowerCase(Line).find("protocol level") != std::string::npos;
}

// A line an entry holds: a comment or a keyword line (the lines of the keywords the entry format
// defines begin with these letters; the parser keeps what it knows of them).
bool IsEntryLine(const std::string& Line) {
    return !Line.empty() && std::string_view("#TDEP").find(Line[0]) != std::string_view::npos;
}

// The text a server put after a reply code, in UTF-8 and a line long at most; empty when it put none.
std::string ServerText(const std::string& Line) {
    return CddbQuotedReply(Line.size() > 3 ? std::string_view(Line).substr(3) : std::string_view());
}

bool IsFailure(int State) {
    return State == ReadFailed || State == HttpFailed || State == NoUsableMatch;
}

std::string HttpFailureText(const char* Operation, const std::string& Reason) {
    return std::string("CDDB Component Internal Error: THttpCli.") + Operation +
           " failed because of error \"" + Reason + "\"";
}

const char* SmtpRequestName(int Request) {
    switch (Request) {
    case smtpConnect:
        return "Connect";
    case smtpHelo:
        return "Helo";
    case smtpMail:
        return "Mail";
    case smtpQuit:
        return "Quit";
    default:
        return "";
    }
}

} // namespace cddb_detail

std::vector<std::string> SplitReplyLines(std::string_view Document) {
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < Document.size()) {
        std::size_t end = i;
        while (end < Document.size() && Document[end] != '\r' && Document[end] != '\n')
            ++end;
        const std::string_view line = Document.substr(i, end - i);
        lines.emplace_back(line.substr(0, line.find('\0')));
        if (end < Document.size() && Document[end] == '\r' && end + 1 < Document.size() &&
            Document[end + 1] == '\n')
            ++end;
        i = end + 1;
    }
    return lines;
}

TCddb::TCddb(TComponent* AOwner) : TComponent(AOwner) {
    FSocket = std::make_unique<TWSocket>(nullptr);
    FSmtp = std::make_unique<TSmtpCli>(nullptr);
    FHttp = std::make_unique<THttpCli>(nullptr);
    FSendStream = std::make_unique<TMemoryStream>();
    FRcvdStream = std::make_unique<TMemoryStream>();
    FHttp->RcvdStream = FRcvdStream.get();
    FHttp->SendStream = FSendStream.get();
    FHttp->MaxDocumentSize = CddbMaxReplySize;

    ClientName = "OLVA CD database client";
    SetNoteToUser("Sent by the OLVA CD database client");
    ServerAddr = CddbPublicServer;
    MailServerPort = FSmtp->Port;

    FSocket->SetLineMode(true);
    // Lines end at the LF: servers that leave out the CR are read too, and the CR is trimmed.
    FSocket->SetLineEnd("\n");
    FSocket->SetProto("tcp");
    FSocket->SetPort("8880");
    FSocket->SetAddr(ServerAddr);
    FSocket->OnSessionConnected = TSessionConnected([this](TObject*, WORD) { SocketConnected(); }, this);
    FSocket->OnSessionClosed = TSessionClosed([this](TObject*, WORD) { SocketClosed(); }, this);
    FSocket->OnDataAvailable = TDataAvailable([this](TObject*, WORD) { SocketDataAvailable(); }, this);
    FHttp->OnBeforeHeaderSend = TBeforeHeaderSendEvent(
        [this](TObject*, const std::string&, TStrings* Headers) { HttpBeforeHeaderSend(Headers); }, this);
    FHttp->OnRequestDone =
        THttpRequestDone([this](TObject*, THttpRequest, WORD Error) { HttpRequestDone(Error); }, this);
    FSmtp->OnRequestDone = TSmtpRequestDone(
        [this](TObject*, TSmtpRequest Request, WORD Error) { SmtpRequestDone(Request, Error); }, this);
    FSmtp->OnDisplay = TSmtpDisplay([this](TObject*, const std::string& Text) { DataExchange(Text); }, this);
    FSmtp->OnHeaderLine =
        TSmtpHeaderLine([this](TObject*, std::string& Line) { SmtpHeaderLine(Line); }, this);

    if (IsCDInterfaceAvailable()) {
        InternalTOCRetrieve = true;
        if (ScanCDDrives(FDrives, CDInterface)) {
            ReadCDTOC(FDrives, 0, FCDInfo.TOC, CDInterface);
            FDrives.CurrentDrive = 0;
        }
    } else {
        InternalTOCRetrieve = false;
    }
}

TCddb::~TCddb() {
    FSocket.reset();
    FSmtp.reset();
    FHttp.reset();
    FSendStream.reset();
    FRcvdStream.reset();
}

void TCddb::SetLocalCDDBType(TLocalCDDBType Value) {
    if (Value == lctWIN || Value == lctUNIX) FLocalCDDBType = Value;
}

void TCddb::SetNoteToUser(const std::string& Value) {
    FNoteToUser = Value.substr(0, 70);
}

std::string TCddb::ProxyAddress() const {
    return FHttp->Proxy;
}
void TCddb::SetProxyAddress(const std::string& Value) {
    FHttp->Proxy = Value;
}
std::string TCddb::ProxyPort() const {
    return FHttp->ProxyPort;
}
void TCddb::SetProxyPort(const std::string& Value) {
    FHttp->ProxyPort = Value;
}
std::string TCddb::ProxyUsername() const {
    return FHttp->ProxyUsername;
}
void TCddb::SetProxyUsername(const std::string& Value) {
    FHttp->ProxyUsername = Value;
}
std::string TCddb::ProxyPassword() const {
    return FHttp->ProxyPassword;
}
void TCddb::SetProxyPassword(const std::string& Value) {
    FHttp->ProxyPassword = Value;
}

void TCddb::Status(const std::string& Text) {
    // The first status of a failure says why, unless the failure was named already.
    if (cddb_detail::IsFailure(FRequestState) && FFailureReason.empty()) FFailureReason = Text;
    if (OnStatusMessage) OnStatusMessage(this, Text);
}

void TCddb::DataExchange(const std::string& Text) {
    if (OnDataExchange) OnDataExchange(this, Text);
}

bool TCddb::ReadDriveTOC(std::uint8_t Index) {
    if (!InternalTOCRetrieve) {
        Status("No CD-ROM interface detected!");
        return false;
    }
    ScanCDDrives(FDrives, CDInterface);
    if (Index >= FDrives.Count) return false;
    const bool failed = ReadCDTOC(FDrives, Index, FCDInfo.TOC, CDInterface);
    if (failed) Status("No CD in CD/DVD drive!");
    FCDInfo.DiscId = DiscIdText(CddbDiscId(FCDInfo.TOC));
    FDrives.CurrentDrive = Index;
    return !failed;
}

std::string TCddb::GetDrivePath() {
    if (!InternalTOCRetrieve) {
        Status("No CD-ROM interface detected!");
        return std::string();
    }
    return FDrives.Drives[FDrives.CurrentDrive].DevicePath;
}

std::string TCddb::HelloPart() const {
    std::string localHost;
    try {
        localHost = LocalHostName();
    } catch (Exception&) {
    }
    return CddbEscape(HelloUserText(EmailUser, localHost)) + "+" + CddbEscape(HelloWord(ClientName)) + "+" +
           CddbEscape(HelloWord(ClientVersion));
}

std::string TCddb::ServerBase() const {
    const std::string port = Trim(ServerPort);
    return "http://" + ServerAddr + (port.empty() ? std::string() : ":" + port);
}

std::string TCddb::ServerLocation() const {
    const std::string port = Trim(ServerPort);
    return "http://" + ServerAddr + (port.empty() || port == "80" ? std::string() : ":" + port) +
           ServerAdditionalAddr;
}

bool TCddb::StartGet(const std::string& Url, int State) {
    FRcvdStream->Clear();
    FRcvdStream->SetPosition(0);
    FHttp->RcvdStream = FRcvdStream.get();
    FHttp->URL = Url;
    DataExchange(Url + "\r\n");
    try {
        FHttp->GetASync();
    } catch (Exception& E) {
        RequestNotStarted(E, "GetAsync");
        return true;
    }
    FRequestState = State;
    return false;
}

void TCddb::RequestNotStarted(const Exception& E, const char* Call) {
    FRequestState = cddb_state::HttpFailed;
    const auto* http = dynamic_cast<const EHttpException*>(&E);
    FFailureReason = CddbHttpFailureReason(
        http != nullptr ? http->ErrorCode() : WSAEINVAL, 0,
        FHttp->ReasonPhrase().empty() ? E.Message() : FHttp->ReasonPhrase(), ServerAddr, ServerPort);
    FFailureMayPass = false;
    Status(cddb_detail::HttpFailureText(Call, CddbQuotedReply(FHttp->ReasonPhrase())));
}

void TCddb::ResetOutcome() {
    FFailureReason.clear();
    FFailureMayPass = false;
    FFoundNoMatch = false;
    FServerRefused = false;
    FAskAtLatin1Level = false;
}

bool TCddb::Query() {
    ResetOutcome();
    FLevel = ProtocolLevel;
    if (ServerType != HTTP) {
        Status("Selected server not an HTTP server");
        return true;
    }
    return StartQuery();
}

bool TCddb::StartQuery() {
    const std::string url = ServerBase() + ServerAdditionalAddr +
                            "?cmd=" + CddbEscape(CddbQueryCommand(FCDInfo.TOC)) + "&hello=" + HelloPart() +
                            "&proto=" + std::to_string(FLevel);
    // The state is the query's before its status is told: an owner hearing it must not take the end of
    // an earlier lookup for this one's.
    FRequestState = cddb_state::QuerySent;
    Status("Querying CD");
    return StartGet(url, cddb_state::QuerySent);
}

bool TCddb::ReadEntry() {
    ResetOutcome();
    // Only a query that ended with a match chosen names an entry to read.
    if (FRequestState != cddb_state::MatchChosen) {
        Status("Can't perform a CDDB READ without a successful CDDB QUERY!");
        return true;
    }
    if (ServerType != HTTP) {
        Status("Selected server not an HTTP server");
        return true;
    }
    const std::string category = Trim(FCDInfo.Category), discId = Trim(FCDInfo.DiscId);
    // Both go into the address unescaped, so nothing but letters and hex digits may pass. The lookup
    // ends here, so the state says so before the owner hears why.
    if (!IsValidCategory(category) || !IsValidDiscId(discId)) {
        FRequestState = cddb_state::NoUsableMatch;
        Status("Can't perform a CDDB READ without a valid category and disc ID!");
        return true;
    }
    const std::string url = ServerBase() + ServerAdditionalAddr + "?cmd=cddb+read+" + category + "+" +
                            discId + "&hello=" + HelloPart() + "&proto=" + std::to_string(FLevel);
    Status("Reading CD info");
    return StartGet(url, cddb_state::ReadSent);
}

int TCddb::ParseEntry() {
    const int result = ParseEntryLines();
    if (result != 0) Status("The entry is corrupt");
    return result;
}

int TCddb::ParseEntryLines() {
    // Parsed aside: a corrupt entry leaves the disc record as it was.
    TCDInfo parsed = FCDInfo;
    TLocalCDDB local;
    const int result = local.ParseEntry(parsed, FEntryLines);
    if (result != 0) return result;
    FCDInfo = std::move(parsed);
    RereadTOC();
    return result;
}

bool TCddb::Submit(const std::string& Entry) {
    ResetOutcome();
    if (ServerType != HTTP) {
        Status("Selected server not an HTTP server");
        return true;
    }
    // The database answers each submission to the address it names, and refuses one without.
    if (const std::string problem = CddbEmailProblem(Trim(EmailUser)); !problem.empty()) {
        Status(problem);
        return true;
    }
    if (!IsValidCategory(Trim(FCDInfo.Category)) || !IsValidDiscId(Trim(FCDInfo.DiscId))) {
        Status("Can't submit an entry without a valid category and disc ID!");
        return true;
    }
    FSendStream->Clear();
    FSendStream->Write(Entry.data(), static_cast<std::int64_t>(Entry.size()));
    FSendStream->SetPosition(0);
    FRcvdStream->Clear();
    FRcvdStream->SetPosition(0);
    FHttp->RcvdStream = FRcvdStream.get();
    FHttp->SendStream = FSendStream.get();
    FHttp->ContentTypePost = "text/plain; charset=UTF-8";
    FHttp->URL = ServerBase() + CddbSubmitPath(ServerAdditionalAddr);
    DataExchange(FHttp->URL + "\r\n");
    // The state is the request's while it is sent (the submission's header lines go with it), and already
    // when its status is told.
    FRequestState = cddb_state::SubmissionSent;
    Status("Submitting entry");
    try {
        FHttp->PostAsync();
    } catch (Exception& E) {
        RequestNotStarted(E, "PostAsync");
        return true;
    }
    return false;
}

void TCddb::AbortRequest() {
    FHttp->Abort();
}

void TCddb::HttpRequestDone(WORD Error) {
    using namespace cddb_state;
    const int state = FRequestState;
    if (Error != 0 || FHttp->StatusCode() != 200) {
        FRequestState = HttpFailed;
        // A Location that could not be followed: the server sent the request elsewhere, most often to
        // its secure address. Said as such, not as the whole address it repeats.
        if ((Error == httpErrBadProtocol || Error == httpErrBadUrl) && !FHttp->Location().empty()) {
            FFailureReason = CddbRelocationFailureReason(FHttp->Location(), ServerAddr);
            FFailureMayPass = false;
            Status(FFailureReason);
            return;
        }
        FFailureReason = CddbHttpFailureReason(Error, FHttp->StatusCode(), FHttp->ReasonPhrase(), ServerAddr,
                                               ServerPort, FHttp->FailedInNameLookup());
        FFailureMayPass = CddbHttpFailureMayPass(Error, FHttp->StatusCode());
        // Not the client's fault: the server sent more than any reply of the database can be.
        if (Error == httpErrTooLarge) {
            Status(Format("The CD database sent a reply larger than %d bytes",
                          {static_cast<int>(CddbMaxReplySize)}));
            return;
        }
        // The server's words are quoted with their control bytes escaped.
        const std::string reason =
            CddbQuotedReply(Error != 0 ? FHttp->ReasonPhrase()
                                       : Format("%d %s", {FHttp->StatusCode(), FHttp->ReasonPhrase()}));
        Status(cddb_detail::HttpFailureText(state == SubmissionSent ? "PostAsync" : "GetAsync", reason));
        return;
    }
    void (TCddb::*handler)(const std::string&) = nullptr;
    switch (state) {
    case QuerySent:
        handler = &TCddb::QueryReply;
        break;
    case ServerListRequested:
        handler = &TCddb::ServerListReply;
        break;
    case ReadSent:
        handler = &TCddb::ReadReply;
        break;
    case SubmissionSent:
        handler = &TCddb::SubmissionReply;
        break;
    default:
        return;
    }
    // Some servers write their replies as UTF-8 files with a byte order mark, which would hide the
    // status line's code.
    const std::string_view document = WithoutByteOrderMark(std::string_view(
        static_cast<const char*>(FRcvdStream->Memory()), static_cast<std::size_t>(FRcvdStream->Size())));
    FListFollows = false;
    for (const std::string& line : SplitReplyLines(document)) {
        DataExchange(line);
        (this->*handler)(line);
        // A query or read reply is complete once it settled the request (its terminating ".", or a
        // reply of one line): whatever follows belongs to nothing.
        if (FRequestState != state && (state == QuerySent || state == ReadSent)) break;
        if (FAskAtLatin1Level) break;
    }
    // A server that refuses level 6 is of an older kind: asked again at level 5, its titles come in
    // ISO-8859-1, read as such.
    if (FAskAtLatin1Level && state == QuerySent && FRequestState == QuerySent) {
        FAskAtLatin1Level = false;
        FLevel = CddbLatin1Level;
        StartQuery();
        return;
    }
    // A reply that stopped short (empty, without a status line, a list without its ".") still ends
    // the request, so the owner stops waiting and can say why.
    if (FRequestState == QuerySent && state == QuerySent) {
        FRequestState = NoUsableMatch;
        Status("The CD database sent an incomplete reply");
    } else if (FRequestState == ReadSent && state == ReadSent) {
        FRequestState = ReadFailed;
        Status("The CD database sent an incomplete entry");
    }
}

void TCddb::ChooseMatch() {
    using namespace cddb_state;
    int count = 0;
    while (count < static_cast<int>(FMatches.size()) && !FMatches[static_cast<std::size_t>(count)].empty())
        ++count;
    // A list none of whose lines names a disc (no titles) offers nothing to choose: the lookup ends
    // there, saying so, rather than waiting on a choice that cannot be made.
    if (count == 0) {
        FRequestState = NoUsableMatch;
        FFailureReason = "The CD database sent a list of matches in which no line names a disc.";
        Status("The CD database sent no usable match");
        return;
    }
    int rightOne = 0;
    if (OnMatch) OnMatch(this, FMatches, rightOne);
    // A choice outside the list is no choice.
    if (rightOne < 0 || rightOne >= count) {
        FRequestState = NoUsableMatch;
        return;
    }
    // "category discid title": the entry is read under the identifier the server named, which for an
    // exact match may be another disc's that the server found equal to this one.
    const std::string m = Trim(FMatches[static_cast<std::size_t>(rightOne)]);
    FCDInfo.Category = cddb_detail::UpTo(m, ' ');
    const auto blank = m.find(' ');
    FCDInfo.DiscId = blank == std::string::npos ? std::string() : m.substr(blank + 1, 8);
    FRequestState = MatchChosen;
}

void TCddb::QueryReply(const std::string& Line) {
    using namespace cddb_state;
    const int code = cddb_detail::ReplyCode(Line);
    if (FListFollows && Line != ".") {
        // A list holds matches; a line that is none (a stray mark, a status) would be offered for a
        // choice no read could follow.
        if (cddb_detail::IsMatchLine(Line))
            cddb_detail::StoreInFirstEmpty(FMatches, EntryTextToUtf8(Trim(Line)));
        return;
    }
    if (!FListFollows && !cddb_detail::StartsWithDigit(Line)) {
        // Matches only follow the status line that announces them.
        FRequestState = NoUsableMatch;
        GeneralReply(Line);
    } else if (Line == ".") {
        FListFollows = false;
        FRequestState = MatchListComplete;
        Status("Received matches");
        ChooseMatch();
    } else if (code == 200) {
        const std::string match = Trim(Line.size() > 4 ? Line.substr(4) : std::string());
        // A status line cut short names no entry to offer (nor read).
        if (!cddb_detail::HasTitle(match)) {
            FRequestState = NoUsableMatch;
            FFailureReason = "The CD database sent an incomplete reply: \"" + CddbQuotedReply(Line) + "\"";
            Status("The CD database sent an incomplete reply");
            return;
        }
        FRequestState = MatchChosen;
        Status("Found exact match");
        FMatches = {};
        FMatches[0] = EntryTextToUtf8(match);
        ChooseMatch();
    } else if (code == 210 || code == 211) {
        Status(code == 210 ? "Found exact matches" : "Found inexact matches");
        FMatches = {};
        FListFollows = true;
        Status("OK, receiving matches");
    } else if (code == 202) {
        FRequestState = NoUsableMatch;
        FFoundNoMatch = true;
        Status("No match found");
    } else if (code == 403) {
        FRequestState = NoUsableMatch;
        Status("Database entry is corrupt");
    } else if (code == 409) {
        FRequestState = NoUsableMatch;
        FShook = false;
        Status("No handshake");
    } else if (FLevel > CddbLatin1Level && cddb_detail::RefusesProtocolLevel(code, Line)) {
        FAskAtLatin1Level = true;
        Status("The CD database answers at protocol level 5 only: asking again");
    } else {
        // A server error ends the query; the state changes before the owner hears about it.
        if (code < 0 || code >= 400) FRequestState = NoUsableMatch;
        GeneralReply(Line);
    }
}

void TCddb::ReadReply(const std::string& Line) {
    using namespace cddb_state;
    if (FListFollows) {
        if (Line == ".") {
            FListFollows = false;
            // Read only once it parsed: a corrupt entry is a failed read, with its own reason alone.
            if (ParseEntryLines() == 0) {
                FRequestState = EntryRead;
                Status("Entry read");
            } else {
                FRequestState = ReadFailed;
                Status("The entry is corrupt");
            }
        } else if (cddb_detail::IsEntryLine(Line)) {
            // Kept as sent: a value split over several lines is joined with its blanks.
            cddb_detail::StoreInFirstEmpty(FEntryLines, Line);
        }
        // Readers of the entry format skip the lines they do not know; an entry that lacks what it
        // must hold still fails when it is parsed.
        return;
    }
    switch (cddb_detail::ReplyCode(Line)) {
    case 210:
        Status("OK, CDDB database entry follows");
        FEntryLines = {};
        FListFollows = true;
        break;
    case 401:
        FRequestState = ReadFailed;
        Status("Specified CDDB entry not found");
        break;
    case 403:
        FRequestState = ReadFailed;
        Status("Database entry is corrupt");
        break;
    case 409:
        FRequestState = ReadFailed;
        FShook = false;
        Status("No handshake");
        break;
    default:
        // Anything else, a line without a code included, announces no entry.
        FRequestState = ReadFailed;
        GeneralReply(Line);
    }
}

void TCddb::ServerListReply(const std::string& Line) {
    using namespace cddb_state;
    const int code = cddb_detail::ReplyCode(Line);
    if (Line.rfind(".", 0) == 0) {
        FRequestState = ServerListComplete;
        Status("Got sites");
    } else if (code == 210) {
        Status("OK, receiving sites");
        FSites = {};
    } else if (code == 401) {
        Status("No site information available");
        FRequestState = NoServerList;
    } else {
        for (TServer& site : FSites) {
            if (!site.Site.empty()) continue;
            std::vector<std::string> words;
            std::size_t at = 0;
            // Six words, then the rest of the line as the description.
            while (words.size() < 6 && at < Line.size()) {
                const auto start = Line.find_first_not_of(' ', at);
                if (start == std::string::npos) break;
                const auto end = Line.find(' ', start);
                words.push_back(Line.substr(start, end - start));
                at = end == std::string::npos ? Line.size() : end;
            }
            words.resize(6);
            site.Site = words[0];
            site.Protocol = LowerCase(words[1]) == "http" ? HTTP : CDDBP;
            TryStrToInt(words[2], site.Port);
            site.Address = words[3];
            site.Location = {words[4], words[5],
                             EntryTextToUtf8(Trim(at < Line.size() ? Line.substr(at) : std::string()))};
            break;
        }
    }
}

void TCddb::SubmissionReply(const std::string& Line) {
    using namespace cddb_state;
    switch (cddb_detail::ReplyCode(Line)) {
    case 200:
        FRequestState = SubmissionAccepted;
        Status("OK, submission has been sent.");
        break;
    case 500:
        FRequestState = SubmissionRefused;
        Status("Missing required header information.");
        break;
    case 501:
        FRequestState = SubmissionRefused;
        Status("Invalid header information.");
        break;
    default:
        break;
    }
}

void TCddb::GeneralReply(const std::string& Line) {
    const int code = cddb_detail::ReplyCode(Line);
    if (code < 0) {
        if (cddb_detail::IsFailure(FRequestState) && FFailureReason.empty())
            FFailureReason = CddbNotADatabaseReason(Line);
        Status("Unexpected reply line: " + CddbQuotedReply(Line));
        return;
    }
    // The server's own words say best what went wrong; the texts by code stand in where it gave none.
    std::string text = cddb_detail::ServerText(Line);
    // An error that ends the lookup is told as one, naming the server, with its words.
    if (code >= 400 && cddb_detail::IsFailure(FRequestState) && FFailureReason.empty()) {
        FFailureReason = CddbServerErrorReason(code, std::string_view(Line).substr(3), ServerAddr);
        FFailureMayPass = CddbServerErrorMayPass(code);
        FServerRefused = code >= 500 && !FFailureMayPass;
    }
    std::string byCode;
    switch (code) {
    case 402:
        byCode = "Server error";
        break;
    case 408:
        byCode = "CGI environment error";
        break;
    case 500:
        byCode = "Command syntax error, command unknown, command unimplemented";
        break;
    case 530:
        byCode = "Server error, server timeout";
        FShook = false;
        break;
    default: {
        static const char* const kinds[] = {"",
                                            "Informative message",
                                            "Command OK",
                                            "Command OK so far",
                                            "Command OK, but cannot be performed",
                                            "Command unimplemented, incorrect, or program error"};
        const int kind = code / 100;
        byCode = kind >= 1 && kind <= 5 ? kinds[kind] : "";
        switch (code % 100) {
        case 0:
            byCode += ", ready for further commands";
            break;
        case 10:
            byCode += ", more server-to-client output follows";
            break;
        case 20:
            byCode += ", more client-to-server input follows";
            break;
        case 30:
            byCode += ", connection will close";
            FRequestState = cddb_state::NotConnected;
            FShook = false;
            break;
        default:
            break;
        }
    }
    }
    if (text.empty()) text = byCode;
    Status(text);
}

void TCddb::HttpBeforeHeaderSend(TStrings* Headers) {
    if (FRequestState != cddb_state::SubmissionSent || Headers == nullptr) return;
    // Header lines of their own after the length: a line break inside one header line would be taken
    // out by the client and run them together.
    int at = Headers->Count();
    for (int i = 0; i < Headers->Count(); ++i)
        if ((*Headers)[i].rfind("Content-Length:", 0) == 0) at = i + 1;
    const std::vector<std::string> lines{"Category: " + Trim(FCDInfo.Category),
                                         "Discid: " + Trim(FCDInfo.DiscId),
                                         "User-Email: " + Trim(EmailUser),
                                         std::string("Submit-Mode: ") +
                                             (SubmissionType == TEST ? "test" : "submit"),
                                         "Charset: UTF-8",
                                         "X-Cddbd-Note: " + FNoteToUser};
    for (const std::string& line : lines)
        Headers->Insert(at++, line);
}

void TCddb::SocketConnected() {
    FRequestState = cddb_state::Connected;
}

void TCddb::SocketClosed() {
    const int was = FRequestState;
    FRequestState = cddb_state::NotConnected;
    if (was != cddb_state::NotConnected) Status("Connection closed");
}

void TCddb::SocketDataAvailable() {
    using namespace cddb_state;
    const std::string line = Trim(std::string(WithoutByteOrderMark(FSocket->ReceiveStr())));
    if (line.empty()) return;
    DataExchange(line);
    switch (FRequestState) {
    case Connected:
        BannerReply(line);
        break;
    case HandshakeSent:
        HandshakeReply(line);
        break;
    case QuerySent:
        QueryReply(line);
        break;
    case ServerListRequested:
        ServerListReply(line);
        break;
    case ProtocolLevelRequested:
        ProtocolReply(line);
        break;
    case ReadSent:
        ReadReply(line);
        break;
    case QuitSent:
        Status("Connection closed");
        FRequestState = NotConnected;
        break;
    default:
        GeneralReply(line);
        break;
    }
}

void TCddb::BannerReply(const std::string& Line) {
    using namespace cddb_state;
    switch (cddb_detail::ReplyCode(Line)) {
    case 200:
        FShook = false;
        Status("OK, read/write allowed");
        FRequestState = BannerReadWrite;
        break;
    case 201:
        FShook = false;
        Status("OK, read only");
        FRequestState = BannerReadOnly;
        break;
    case 432:
    case 433:
    case 434: {
        const int code = cddb_detail::ReplyCode(Line);
        FRequestState = NotConnected;
        FShook = false;
        Status(code == 432   ? "No connections allowed: permission denied"
               : code == 433 ? "No connections allowed: X users allowed, Y currently active"
                             : "No connections allowed: system load too high");
        break;
    }
    default:
        GeneralReply(Line);
    }
}

void TCddb::HandshakeReply(const std::string& Line) {
    using namespace cddb_state;
    switch (cddb_detail::ReplyCode(Line)) {
    case 200:
        FRequestState = HandshakeDone;
        FShook = true;
        Status("Handshake successful");
        break;
    case 402:
        FRequestState = HandshakeDone;
        FShook = true;
        Status("Already shook hands");
        break;
    case 431:
        FRequestState = NotConnected;
        FShook = false;
        Status("Handshake not successful, closing connection");
        break;
    default:
        GeneralReply(Line);
    }
}

void TCddb::ProtocolReply(const std::string& Line) {
    using namespace cddb_state;
    switch (cddb_detail::ReplyCode(Line)) {
    case 201:
        FRequestState = ProtocolLevel5;
        Status("OK, protocol level now: 5");
        break;
    case 501:
        FRequestState = Connected;
        Status("Illegal protocol level");
        break;
    case 502:
        FRequestState = ProtocolLevel5;
        Status("Protocol level already 5");
        break;
    default:
        GeneralReply(Line);
    }
}

void TCddb::SmtpRequestDone(int Request, WORD Error) {
    if (Error != 0) {
        FRequestState = cddb_state::MailSubmissionFailed;
        Status(Format("CDDB Component Internal Error: TSmtpCli.%s failed because of error \"%s\"",
                      {std::string(cddb_detail::SmtpRequestName(Request)), FSmtp->ErrorMessage()}));
        return;
    }
    switch (Request) {
    case smtpConnect:
        FSmtp->Helo();
        break;
    case smtpHelo:
        FSmtp->Mail();
        break;
    case smtpMail:
        FSmtp->Quit();
        break;
    case smtpQuit:
        Status("OK, submission has been sent.");
        break;
    default:
        break;
    }
}

void TCddb::SmtpHeaderLine(std::string& Line) {
    if (LowerCase(Line.substr(0, 5)) == "from:") Line += "\r\nX-Cddbd-Note: " + FNoteToUser;
}
