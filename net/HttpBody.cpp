// Reading the reply body: how its end is known (length, chunks or the connection's close), the
// chunked framing, and the transfer and content codings it passes through on its way to the owner.
#include "net/HttpContentCoding.h"
#include "net/HttpListValue.h"
#include "net/HttpProt.h"
#include "net/LineWSocket.h"
#include "net/ZlibContentCoding.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Stream.h"

#include <algorithm>
#include <exception>

namespace http_body_detail {

// The decoder class of a transfer coding, or null for one that cannot be undone here.
const THttpContentCodingClass* TransferCodingClass(const std::string& Coding) {
    if (Coding == "gzip" || Coding == "x-gzip") return &THttpCCodGzip::Class();
    if (Coding == "deflate") return &THttpCCodDeflate::Class();
    return nullptr;
}

} // namespace http_body_detail

// Works out the body's framing from the transfer codings: "chunked" may only come last (it then
// frames the body), the codings before it are undone in the reverse of the order they are listed.
// A Transfer-Encoding overrides any Content-Length.
bool THttpCli::PrepareBodyFraming() {
    FTransferDecoders.clear();
    FTransferInput = nullptr;
    FChunkDecoder.Reset();
    std::vector<std::string> codings = HttpListItems(FTransferEncoding);
    std::erase(codings, "identity"); // no coding at all
    const bool chunked = !codings.empty() && codings.back() == "chunked";
    if (chunked) codings.pop_back();
    if (std::find(codings.begin(), codings.end(), "chunked") != codings.end()) {
        FailRequest(httpErrBadChunk, "Invalid Transfer-Encoding");
        return false;
    }
    THttpWriteProc output = [this](const void* Buffer, int Count) {
        return FContentCodingHnd->WriteBuffer(Buffer, Count);
    };
    for (const auto& coding : codings) {
        const THttpContentCodingClass* cls = http_body_detail::TransferCodingClass(coding);
        if (!cls) {
            FTransferDecoders.clear();
            FailRequest(httpErrBadCoding, "Unsupported Transfer-Encoding \"" + coding + "\"");
            return false;
        }
        FTransferDecoders.push_back(cls->Create(output));
        THttpContentCoding* decoder = FTransferDecoders.back().get();
        output = [decoder](const void* Buffer, int Count) { return decoder->WriteBuffer(Buffer, Count); };
    }
    FTransferInput = FTransferDecoders.empty() ? nullptr : FTransferDecoders.back().get();
    if (chunked)
        FBodyFraming = bfChunked;
    else if (FTransferEncoding.empty() && FContentLength >= 0)
        FBodyFraming = bfLength;
    else
        FBodyFraming = bfClose;
    // A body that ends with the connection leaves no connection to keep.
    if (FBodyFraming == bfClose) FCloseReq = true;
    return true;
}

int THttpCli::BodyStep(const char* Data, int Len) {
    if (FBodySteps++ == 0) {
        FRcvdCount = 0;
        DebugLog(loProtSpecInfo, FDiscardBody ? "Reading a body that is only a step" : "DocBegin");
        if (!FDiscardBody) {
            OnDocBegin(this);
            FContentCodingHnd->SetOutputLimit(MaxDocumentSize);
            FContentCodingHnd->Prepare(FContentEncoding);
        }
        FRcvdStreamStartSize = RcvdStream ? RcvdStream->Size() : 0;
        ReserveForDocument();
        if (FBodyFraming == bfLength && FContentLength == 0) {
            FinishDocument();
            return 0;
        }
    }
    if (FBodyFraming == bfChunked) return ChunkedStep(Data, Len);
    if (Len > 0) DeliverBody(Data, Len);
    if (FState != httpWaitingBody) return Len; // the owner aborted while handling the data
    if (FBodyFraming == bfLength && FRcvdCount >= FContentLength) {
        DebugLog(loProtSpecInfo, "End of document");
        FinishDocument();
    }
    return Len;
}

void THttpCli::DeliverBody(const char* Data, int Len) {
    FRcvdCount += Len;
    if (FDiscardBody) return;
    if (FTransferInput)
        FTransferInput->WriteBuffer(Data, Len);
    else
        FContentCodingHnd->WriteBuffer(Data, Len);
    if (FContentCodingHnd->LimitReached()) FailBody();
}

int THttpCli::ChunkedStep(const char* Data, int Len) {
    int i = 0;
    while (i < Len && !FDocumentDone) {
        if (const std::int64_t due = FChunkDecoder.DataLeft()) {
            const int n = static_cast<int>(std::min<std::int64_t>(due, Len - i));
            DeliverBody(Data + i, n);
            if (FState != httpWaitingBody) return Len; // the owner aborted while handling the data
            FChunkDecoder.DataTaken(n);
            i += n;
            continue;
        }
        i += FChunkDecoder.ReadFraming(Data + i, Len - i);
        if (FChunkDecoder.Failed()) {
            FailRequest(httpErrBadChunk, FChunkDecoder.Failure());
            return Len;
        }
        if (FChunkDecoder.NewChunkLength() >= 0)
            DebugLog(loProtSpecInfo, "ChunkLength = " + std::to_string(FChunkDecoder.NewChunkLength()));
        if (FChunkDecoder.Done()) {
            DebugLog(loProtSpecInfo, "httpChunkDone, end of document");
            FinishDocument();
        }
    }
    return i;
}

bool THttpCli::CompleteDecoding() {
    for (auto it = FTransferDecoders.rbegin(); it != FTransferDecoders.rend(); ++it)
        (*it)->Complete();
    FContentCodingHnd->Complete();
    bool failed = FContentCodingHnd->Failed() || FContentCodingHnd->LimitReached();
    for (const auto& decoder : FTransferDecoders)
        failed = failed || decoder->Failed();
    return !failed;
}

void THttpCli::FinishDocument() {
    FDocumentDone = true;
    FLineHandler = lhNone;
    ChangeState(httpBodyReceived);
    StopBandwidthTimer();
    if (FDiscardBody) return;
    const bool decoded = CompleteDecoding();
    DebugLog(loProtSpecInfo, "DocEnd");
    OnDocEnd(this);
    // The body arrived whole but is not what its coding says: what was delivered is not the document.
    if (!decoded && FState == httpBodyReceived) FailBody();
}

void THttpCli::FailBody() {
    WORD error;
    std::string reason;
    BodyFailure(error, reason);
    FailRequest(error, reason);
}

bool THttpCli::DecodesContent() const {
    const std::string coding = LowerCase(Trim(FContentEncoding));
    return FContentCodingHnd->Enabled() && !coding.empty() && coding != "identity";
}

bool THttpCli::DeclaredLengthTooLarge() const {
    return MaxDocumentSize > 0 && FBodyFraming == bfLength && FContentLength > MaxDocumentSize &&
           !DecodesContent();
}

std::string THttpCli::TooLargeReason() const {
    return "Document larger than " + std::to_string(MaxDocumentSize) + " bytes";
}

// Growing a memory stream block by block copies what it holds again and again, and touches fresh
// memory for each copy; a body whose length is known gets its room at once.
void THttpCli::ReserveForDocument() {
    auto* memory = dynamic_cast<TMemoryStream*>(RcvdStream);
    if (!memory || FDiscardBody || FBodyFraming != bfLength || DecodesContent()) return;
    const std::int64_t end = std::max(memory->Size(), memory->Position() + FContentLength);
    try {
        memory->SetCapacity(end);
    } catch (const std::exception&) {
        // Only a hint: a length the memory cannot hold leaves the stream to grow as the body arrives.
    }
}

TMemoryStream* THttpCli::StreamToReceiveInto(bool Limited) const {
    // Only a plain body of declared length, nothing held, its first step taken (the stream is then
    // prepared) and the stream written at its end: every other body goes through the receive buffer.
    if (Limited || FState != httpWaitingBody || FRcvdCnt != 0 || FLineHandler != lhBody || FDocumentDone ||
        FBodySteps == 0 || FBodyFraming != bfLength || FRcvdCount >= FContentLength || FTransferInput ||
        FDiscardBody || FRequestType == httpHEAD || FRequestType == httpABORT ||
        !FContentCodingHnd->PassesThrough() || FContentCodingHnd->LimitReached())
        return nullptr;
    auto* memory = dynamic_cast<TMemoryStream*>(RcvdStream);
    return memory && memory->Position() == memory->Size() ? memory : nullptr;
}

int THttpCli::ReceiveIntoStream(TMemoryStream* Memory, int Block, char*& Start) {
    // Never past the body: what follows it is not the document's.
    const int room = static_cast<int>(std::min<std::int64_t>(Block, FContentLength - FRcvdCount));
    Start = static_cast<char*>(Memory->BeginAppend(room));
    int n = 0;
    try {
        n = FCtrlSocket->Receive(Start, room);
    } catch (...) {
        Memory->FinishAppend(0);
        throw;
    }
    Memory->FinishAppend(std::max(n, 0));
    return n;
}

void THttpCli::TakeBodyInPlace(TMemoryStream* Memory, const char* Data, int Len) {
    ++FBodySteps;
    FRcvdCount += Len;
    if (!FContentCodingHnd->TakeWrittenInPlace(Data, Len)) {
        Memory->SetSize(Memory->Size() - Len); // past the limit: the bytes are not the document's
        FailBody();
        return;
    }
    if (FState != httpWaitingBody) return; // the owner aborted while handling the data
    if (FRcvdCount >= FContentLength) {
        DebugLog(loProtSpecInfo, "End of document");
        FinishDocument();
    }
    if (FState != httpWaitingBody && FState != httpBodyReceived) return; // failed
    if (FDocumentDone) AfterDocument();
}

void THttpCli::BodyFailure(WORD& Error, std::string& Reason) const {
    if (FContentCodingHnd->LimitReached()) {
        Error = httpErrTooLarge;
        Reason = TooLargeReason();
    } else {
        Error = httpErrBadCoding;
        Reason = "Body could not be decoded";
    }
}

void THttpCli::AfterDocument() {
    DropAllHeld();
    if (FRelocationPending)
        StartRelocation();
    else if (FCloseReq)
        FCtrlSocket->CloseDelayed();
    else
        PostSetReady();
}
