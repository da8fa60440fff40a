/*
 * Keeps a shared list of coding classes and lets a handler turn it into an Accept-Encoding value
 * and a chain of decoders. The handler announces from a copy taken at construction, while Prepare
 * looks tokens up in the live list. Raw bytes enter at WriteBuffer, run through the decoders and
 * end in FinalWrite, which counts them against the limit before stream and client get them.
 * Prepare comes before a body, Complete after its last bytes.
 */
#include "net/HttpContentCoding.h"

#include "net/NetExceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"

#include <charconv>
#include <iterator>

namespace content_coding_detail {

// Carries its own token, because a name like "THttpCCodStar" lacks the prefix that the base
// GetCoding cuts off.
template <class Coding> class TPassThroughClass : public THttpContentCodingClass {
public:
    TPassThroughClass(std::string name, std::string token)
        : FName(std::move(name)), FToken(std::move(token)) {}
    std::string ClassName() const override { return FName; }
    std::string GetCoding() const override { return FToken; }
    std::unique_ptr<THttpContentCoding> Create(THttpWriteProc Output) const override {
        return std::make_unique<Coding>(std::move(Output));
    }

private:
    std::string FName, FToken;
};

// "0.###" with a point whatever the locale.
std::string FormatQuality(float quality) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(quality),
                                std::chars_format::fixed, 3);
    std::string text(buffer, result.ptr);
    // Cuts "0.500" to "0.5" and "1.000" to "1"; once the point is gone, zeros of a whole number
    // such as "10" stay.
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.')) {
        const bool dot = text.back() == '.';
        text.pop_back();
        if (dot) break;
    }
    if (text == "-0") text = "0";
    return text;
}

} // namespace content_coding_detail

// A class named "THttpContentCodingGzip" yields "Gzip", which FindCoding matches to "gzip" since
// it ignores case.
std::string THttpContentCodingClass::GetCoding() const {
    static constexpr std::string_view Prefix = "THttpContentCoding";
    const std::string name = ClassName();
    if (name.size() >= Prefix.size() && name.compare(0, Prefix.size(), Prefix) == 0)
        return name.substr(Prefix.size());
    throw EHttpContentCodingException("GetCoding must be overriden in " + name);
}

const THttpContentCodingClass& THttpCCodIdentity::Class() {
    // One object per process: Remove compares addresses, so a second instance would not be
    // recognised.
    static const content_coding_detail::TPassThroughClass<THttpCCodIdentity> cls("THttpCCodIdentity",
                                                                                 "identity");
    return cls;
}

const THttpContentCodingClass& THttpCCodStar::Class() {
    static const content_coding_detail::TPassThroughClass<THttpCCodStar> cls("THttpCCodStar", "*");
    return cls;
}

void TContCodingsList::Add(const THttpContentCodingClass& CodingClass, float Quality) {
    FItems.push_back({&CodingClass, Quality});
}

bool TContCodingsList::Remove(const THttpContentCodingClass& CodingClass) {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (it->CodingClass == &CodingClass) {
            // A reverse iterator's base is the element after it; stepping once more gives the
            // forward iterator of the item itself.
            FItems.erase(std::next(it).base());
            return true;
        }
    return false;
}

const THttpContentCodingClass* TContCodingsList::FindCoding(const std::string& Coding) const {
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (SameText(it->CodingClass->GetCoding(), Coding)) return it->CodingClass;
    return nullptr;
}

TContCodingsList& ContentCodings() {
    static TContCodingsList* registry = [] {
        static TContCodingsList list;
        list.Add(THttpCCodIdentity::Class(), 0);
        list.Add(THttpCCodStar::Class(), 0);
        return &list;
    }();
    return *registry;
}

THttpContCodHandler::THttpContCodHandler(std::function<TStream*()> OutputStream, THttpWriteProc ClientWrite)
    : FOutputStream(std::move(OutputStream)), FClientWrite(std::move(ClientWrite)) {
    FInputWriter = [this](const void* b, int c) { return FinalWrite(b, c); };
    const TContCodingsList& registry = ContentCodings();
    for (int i = 0; i < registry.Count(); ++i)
        FItems.push_back({registry.Items(i).CodingClass, true, registry.Items(i).Quality});
}

THttpContCodHandler::~THttpContCodHandler() = default;

// Take the item anew for each change: one made through a reference kept past the next
// AcceptEncodingValue does not renew the cached text.
THttpContCodItem& THttpContCodHandler::Items(int Index) {
    FRecalcHeader = true; // the caller may change the item
    return FItems.at(Index);
}

void THttpContCodHandler::SetUseQuality(bool Value) {
    if (Value != FUseQuality) FRecalcHeader = true;
    FUseQuality = Value;
}

int THttpContCodHandler::FinalWrite(const void* Buffer, int Count) {
    if (!Admit(Count)) return 0;
    if (TStream* stream = FOutputStream ? FOutputStream() : nullptr) stream->WriteBuffer(Buffer, Count);
    return FClientWrite ? FClientWrite(Buffer, Count) : Count;
}

bool THttpContCodHandler::Admit(int Count) {
    if (FLimitReached) return false;
    // Subtracting avoids overflowing the sum. With a limit of 100 and 90 counted, a block of 20 is
    // refused whole, and a later one of 5 too, since FLimitReached holds until Prepare.
    if (FOutputLimit > 0 && Count > FOutputLimit - FOutputCount) {
        FLimitReached = true;
        return false;
    }
    FOutputCount += Count;
    return true;
}

// Shares the count with FinalWrite but skips the stream write, which would store the bytes twice.
bool THttpContCodHandler::TakeWrittenInPlace(const void* Buffer, int Count) {
    if (!Admit(Count)) return false;
    if (FClientWrite) FClientWrite(Buffer, Count);
    return true;
}

std::string THttpContCodHandler::AcceptEncodingValue() {
    if (!FEnabled) return {};
    if (FRecalcHeader) {
        auto active = [](const THttpContCodItem& item) {
            return item.Enabled && item.CodingClass->IsAvailable();
        };
        int activeCount = 0;
        for (auto it = FItems.rbegin(); it != FItems.rend() && activeCount < 2; ++it)
            if (active(*it)) ++activeCount;
        // A sole active coding goes without a weight. With gzip at 0.5 added to the two defaults
        // the text is "identity;q=0, *;q=0, gzip;q=0.5"; without weights it is "gzip", as quality
        // 0 is left out.
        const bool withQuality = FUseQuality && activeCount != 1;
        std::string text;
        for (const auto& item : FItems) {
            if (!active(item)) continue;
            std::string entry;
            if (withQuality)
                entry = item.CodingClass->GetCoding() +
                        ";q=" + content_coding_detail::FormatQuality(item.Quality);
            else if (item.Quality > 0)
                entry = item.CodingClass->GetCoding();
            else
                continue;
            text += text.empty() ? entry : ", " + entry;
        }
        FHeaderText = text;
        FRecalcHeader = false;
    }
    return FHeaderText;
}

bool THttpContCodHandler::Prepare(const std::string& ContentEncoding) {
    FChain.clear();
    FOutputCount = 0;
    FLimitReached = false;
    FInputWriter = [this](const void* b, int c) { return FinalWrite(b, c); };
    if (!FEnabled || ContentEncoding.empty()) return true;
    TStringList tokens;
    tokens.SetCommaText(ContentEncoding);
    for (int i = 0; i < tokens.Count(); ++i) {
        const THttpContentCodingClass* cls = ContentCodings().FindCoding(tokens[i]);
        if (!cls) {
            // The writer may point into the decoders dropped here, so it is set back to FinalWrite
            // as well.
            FChain.clear();
            FInputWriter = [this](const void* b, int c) { return FinalWrite(b, c); };
            return false;
        }
        // Each decoder outputs to the one before it: for "a, b" raw bytes run through b, then a,
        // then FinalWrite, undoing the last applied coding first.
        FChain.push_back(cls->Create(FInputWriter));
        // This pointer survives growth of FChain, which moves the owning pointers and not the
        // decoders.
        THttpContentCoding* decoder = FChain.back().get();
        FInputWriter = [decoder](const void* b, int c) { return decoder->WriteBuffer(b, c); };
    }
    return true;
}

int THttpContCodHandler::WriteBuffer(const void* Buffer, int Count) {
    return FInputWriter(Buffer, Count);
}

// The last created decoder is nearest the input; what it flushes must reach the next one before
// that completes.
void THttpContCodHandler::Complete() {
    for (auto it = FChain.rbegin(); it != FChain.rend(); ++it)
        (*it)->Complete();
}

bool THttpContCodHandler::Failed() const {
    for (const auto& decoder : FChain)
        if (decoder->Failed()) return true;
    return false;
}
