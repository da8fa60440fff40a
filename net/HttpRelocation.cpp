// Following "Location" replies: working out the new address, and sending the request again either on
// the open connection or over a new one.
#include "net/HttpProt.h"

#include "net/LineWSocket.h"
#include "net/UrlUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"

namespace http_relocation_detail {

// The scheme of an absolute URI ("ftp" of "ftp://h/x"), lower case.
std::string SchemeOf(const std::string& Uri) {
    return LowerCase(Uri.substr(0, Uri.find(':')));
}

} // namespace http_relocation_detail

// The address of the document this request asks for, the base every Location is resolved against.
std::string THttpCli::RequestUri() const {
    if (!Proxy.empty()) return FPath; // the request path is then the whole address
    return FProtocol + "://" + FTargetHost + (FTargetPort != "80" ? ":" + FTargetPort : std::string()) +
           FPath;
}

bool THttpCli::HandleLocation(const std::string& RawValue) {
    // A fragment names a place inside the document; it never travels in a request.
    std::string target = ResolveReference(RequestUri(), RawValue);
    target = target.substr(0, target.find('#'));
    const std::string scheme = http_relocation_detail::SchemeOf(target);
    if (scheme != "http") {
        // Taken as a path on this server it would fetch the wrong document.
        FLocation = target;
        FailRequest(httpErrBadProtocol, "Cannot follow the relocation to \"" + target + "\": protocol \"" +
                                            scheme + "\" not implemented");
        return false;
    }
    std::string proto, user, pass, host, port, path;
    SplitUrl(target, proto, user, pass, host, port, path);
    // A reference without an authority took this request's host; one whose authority is empty
    // ("http:///x") names no server, and a control character cannot be sent.
    const char* invalid = HasControlCharacter(target) ? "it holds a control character" : UrlHostProblem(host);
    if (invalid) {
        FLocation = target;
        FailRequest(httpErrBadUrl,
                    "Cannot follow the relocation: invalid URL \"" + ShowControls(target) + "\": " + invalid);
        return false;
    }
    FRelocationPending = true;
    FRelocationStatus = FStatusCode;
    if (port.empty()) port = "80";
    // An empty path, before a query or not, is the server's root.
    if (path.empty() || path[0] == '?') path = "/" + path;
    const bool otherServer = LowerCase(host) != LowerCase(FTargetHost) || port != FTargetPort;
    if (!user.empty() && !pass.empty()) {
        FCurrUsername = user;
        FCurrPassword = pass;
    } else if (otherServer) {
        // Credentials given for one server are not handed to another one.
        FCurrUsername.clear();
        FCurrPassword.clear();
        FAuthBasicState = 0;
        FAuthNTLMState = 0;
    }
    FProtocol = scheme;
    FTargetHost = host;
    FTargetPort = port;
    FLocation = scheme + "://" + host + (port != "80" ? ":" + port : std::string()) + path;
    if (Proxy.empty()) {
        FHostName = host;
        FPort = port;
        FPath = path;
    } else {
        FPath = FLocation;
    }
    return true;
}

bool THttpCli::CountRelocation() {
    ++FLocationChangeCurCount;
    if (FLocationChangeCurCount <= LocationChangeMaxCount) return true;
    bool allowMore = false;
    OnLocationChangeExceeded(this, FLocationChangeCurCount, allowMore);
    return allowMore;
}

// Which request follows a redirect: 307 and 308 repeat it as it was, body and all; after the others
// a POST becomes a GET.
void THttpCli::RedirectedMethod() {
    if (FRequestType == httpPOST && FRelocationStatus != 307 && FRelocationStatus != 308)
        FRequestType = httpGET;
    RewindSendStream();
}

void THttpCli::StartRelocation() {
    DebugLog(loProtSpecInfo, "Starting relocation process");
    FRcvdCount = 0;
    DropAllHeld();
    FHeaderLineCount = 0;
    FBodySteps = 0;
    if (!CountRelocation()) {
        FRelocationPending = false;
        if (FCloseReq && FConnected)
            FCtrlSocket->CloseDelayed(); // the close then ends the request
        else
            PostSetReady();
        return;
    }
    if (!ConnectionMatches() || FCloseReq || !FConnected) {
        FRelocAfterClose = true;
        if (FCtrlSocket->State() == wsClosed) {
            FRelocAfterClose = false;
            RelocationAfterClose();
        } else {
            FCtrlSocket->CloseDelayed();
        }
        return;
    }
    OnLocationChange(this);
    RedirectedMethod();
    const std::string location = FLocation;
    ResetRequest(false);
    FLocation = location.empty() ? URL : location;
    ExtractDocName();
    if (RcvdStream) {
        RcvdStream->SetSize(FRcvdStreamStartSize);
        RcvdStream->SetPosition(FRcvdStreamStartSize);
    }
    FRelocationPending = false;
    PostLogin();
}

void THttpCli::RelocationAfterClose() {
    const std::string location = FLocation.substr(0, FLocation.find('#'));
    FConnected = false;
    FRelocationPending = false;
    RedirectedMethod();
    ExtractDocName();
    // Counted once, when the relocation was decided: a new connection is no second relocation.
    OnLocationChange(this);
    FRcvdHeader->Clear();
    FAuthOffers->Clear();
    FHeaderLineCount = 0;
    FHeaderBytes = 0;
    FBodySteps = 0;
    FDocumentDone = false;
    FReceivingHeader = false;
    FNextIsFirstLine = true;
    FContentType.clear();
    FStatusCode = 0;
    FTransferEncoding.clear();
    FContentEncoding.clear();
    FContentLength = -1;
    FRcvdCount = 0;
    FBodyFraming = bfClose;
    FChunkDecoder.Reset();
    DropAllHeld();
    FLocation = location;
    if (!Proxy.empty()) {
        std::string pProto, pUser, pPass, pHost, pPort, pPath;
        SplitUrl(Proxy, pProto, pUser, pPass, pHost, pPort, pPath);
        FPort = pPort.empty() ? ProxyPort : pPort;
    }
    if (RcvdStream) {
        RcvdStream->SetSize(FRcvdStreamStartSize);
        RcvdStream->SetPosition(FRcvdStreamStartSize);
    }
    FState = httpNotConnected;
    PostLogin();
}
