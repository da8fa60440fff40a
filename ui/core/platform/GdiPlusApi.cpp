/*
 * Starts and stops GDI+ behind a table of function pointers that holds either the real functions
 * or stubs. CheckGdiPlus starts it on demand through LoadGdiPlus, which binds the table, and
 * FreeGdiPlus puts the stubs back; the Available flag tells the other routines which state holds.
 * Encoder lookup and bitmap creation call through the table and turn a failed status into an
 * exception with GdipCheck. Memory blocks carry a note of their allocator, because the interface
 * may stop between their allocation and their release.
 */
#include "ui/core/platform/GdiPlusApi.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/MessageDlg.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ResourceStrings.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

namespace gdiplus_api_detail {

// What an entry point answers while the interface is not loaded: the status of an unstarted interface,
// or nothing.
template <class F> struct TUnbound;
// Taking the signature apart gives each stub exactly the type of the entry point it stands for.
// One that returns a pointer answers null, and a void one does nothing.
template <class R, class... A> struct TUnbound<R (*)(A...)> {
    static R Call(A...) {
        if constexpr (std::is_same_v<R, GpStatus>)
            return GdiplusNotInitialized;
        else if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

constexpr TovGdiPlusEntryPoints Unbound() {
    TovGdiPlusEntryPoints api{};
#define OV_GDIPLUS_UNBIND(Name) api.Name = &TUnbound<decltype(&::Name)>::Call;
    OV_GDIPLUS_ENTRY_POINTS(OV_GDIPLUS_UNBIND)
#undef OV_GDIPLUS_UNBIND
    // A picture made while the interface ran is still freed after it was shut down (skins release their
    // parts last): freeing needs nothing of a running interface, and a stub would leak it.
    api.GdipDisposeImage = &::GdipDisposeImage;
    return api;
}

void Bind() {
#define OV_GDIPLUS_BIND(Name) ovGdipApi.Name = &::Name;
    OV_GDIPLUS_ENTRY_POINTS(OV_GDIPLUS_BIND)
#undef OV_GDIPLUS_BIND
}

bool Available = false;
bool LibraryLoaded = false;
bool LibraryMissing = false;
ULONG_PTR StartupToken = 0;
// Filled by the notification hook at startup and handed back to the unhook procedure before
// shutdown.
ULONG_PTR HookToken = 0;
NotificationHookProc HookProc = nullptr;
NotificationUnhookProc UnhookProc = nullptr;

// The encoders of BMP, JPEG, PNG, TIFF and GIF (indexed by TovImageDataFormat - 1); all zero until found.
constexpr const char* EncoderMimeTypes[5] = {"image/bmp", "image/jpeg", "image/png", "image/tiff",
                                             "image/gif"};
CLSID Encoders[5] = {};

bool IsEmptyClsid(const CLSID& AClsid) {
    return AClsid == CLSID{};
}

// Characters from 0x80 up become '?', which is enough for comparing MIME types, as these are plain
// ASCII. A null text gives an empty string.
std::string Narrow(const WCHAR* AText) {
    std::string result;
    if (AText != nullptr)
        for (; *AText != 0; ++AText)
            result += *AText < 0x80 ? static_cast<char>(*AText) : '?';
    return result;
}

// Where the user can read about the missing library.
constexpr const char* MissingLibraryText =
    "This program draws its pictures with the GDI+ imaging library, which could not be started. Please "
    "reinstall the program, or see https://olva-audio.org/help/imaging for help.";
constexpr const char* MissingLibraryCaption = "Application Error";

// Every allocation of a TovGpBase starts with this header, so that it goes back to its own allocator.
struct alignas(std::max_align_t) TAllocationHeader {
    // The alignment pads this single flag to a full alignment unit, so the object behind the
    // header is aligned as strictly as the block itself. Where that unit is 16 bytes, the object
    // starts at block + 16.
    bool FromInterface;
};

} // namespace gdiplus_api_detail

// Starts with the stubs, so a call before the first load gets an answer instead of following a
// null pointer.
TovGdiPlusEntryPoints ovGdipApi = gdiplus_api_detail::Unbound();

TResStringRec sovGdipInvalidOperation{"sovGdipInvalidOperation", "Invalid operation in GDI+ (Code: %d)"};

// With the default text, status 2 reads "Invalid operation in GDI+ (Code: 2)".
EovGdipException::EovGdipException(int AStatus)
    : EovException(Format(uiGetResourceString(sovGdipInvalidOperation), {AStatus})), FStatus(AStatus) {}

EovGdipException::EovGdipException(int AStatus, const std::string& AMessage)
    : EovException(AMessage), FStatus(AStatus) {}

// Raises the flag first and takes it back if startup or the hook fails, so a failure leaves the
// stubs in place and the next call tries again.
void LoadGdiPlus() {
    using namespace gdiplus_api_detail;
    if (Available) return;
    LibraryLoaded = !LibraryMissing;
    Available = LibraryLoaded;
    if (!Available) return;
    // Has to come before the startup, which is itself called through the table: the stub would
    // answer GdiplusNotInitialized.
    Bind();
    GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    // No background thread: the notification hook below stands in for it.
    input.SuppressBackgroundThread = TRUE;
    input.SuppressExternalCodecs = FALSE;
    GdiplusStartupOutput output;
    const bool started = ovGdipApi.GdiplusStartup(&StartupToken, &input, &output) == Ok;
    // With the background thread suppressed, GDI+ needs its notification hook called by the
    // program, so a missing or failing hook counts as a failed start.
    if (!started || output.NotificationHook == nullptr || output.NotificationHook(&HookToken) != Ok) {
        // Shuts down just what was really started, and does so before the table is reset, since
        // the stub would leave the interface running.
        if (started) ovGdipApi.GdiplusShutdown(StartupToken);
        Available = false;
        HookProc = nullptr;
        UnhookProc = nullptr;
        ovGdipApi = Unbound();
        return;
    }
    HookProc = output.NotificationHook;
    UnhookProc = output.NotificationUnhook;
}

// With AShowMessage set, this returns only when the interface is available, because the failing
// path ends the process.
bool CheckGdiPlus(bool AShowMessage) {
    using namespace gdiplus_api_detail;
    if (!Available) LoadGdiPlus();
    if (!Available && AShowMessage) {
        MessageBox(nullptr, MissingLibraryText, MissingLibraryCaption, MB_TASKMODAL | MB_ICONERROR);
        std::exit(1);
    }
    return Available;
}

void FreeGdiPlus() {
    using namespace gdiplus_api_detail;
    if (Available) {
        // The hook is released while the interface still runs, so this precedes the shutdown.
        if (UnhookProc != nullptr) UnhookProc(HookToken);
        ovGdipApi.GdiplusShutdown(StartupToken);
    }
    LibraryLoaded = false;
    Available = false;
    HookProc = nullptr;
    UnhookProc = nullptr;
    // Follows the shutdown, which still needs the bound entry point.
    ovGdipApi = Unbound();
    // The encoders belong to the interface that was shut down; the next one is asked again.
    for (CLSID& clsid : Encoders)
        clsid = CLSID{};
}

bool ovGdiPlusAvailable() {
    return gdiplus_api_detail::Available;
}

// Takes effect at the next load: an interface that is already running stays available until
// FreeGdiPlus.
void ovGpSetLibraryMissing(bool AMissing) {
    gdiplus_api_detail::LibraryMissing = AMissing;
}

void GdipCheck(int AStatus) {
    if (AStatus != Ok) throw EovGdipException(AStatus);
}

void GdipCheckLoad(int AStatus) {
    if (AStatus == Ok) return;
    // The stub answers null here, so while the interface is unavailable the error carries the
    // general text with the status.
    const char* failure = ovGdipApi.GdipLastLoadFailure();
    if (failure != nullptr && *failure != 0) throw EovGdipException(AStatus, failure);
    throw EovGdipException(AStatus);
}

int ovGpGetEncoderClsid(const std::string& AMimeType, CLSID& AClsid) {
    UINT count = 0, size = 0;
    if (!CheckGdiPlus(false) || ovGdipApi.GdipGetImageEncodersSize(&count, &size) != Ok || size == 0)
        return 1;
    // The records come first and their texts after them, all in one block.
    const std::size_t slots = (size + sizeof(ImageCodecInfo) - 1) / sizeof(ImageCodecInfo);
    // The byte size is rounded up to whole records: if a record took 104 bytes, a size of 1000
    // would give (1000 + 103) / 104 = 10 slots, or 1040 bytes. Allocating records instead of bytes
    // also gives the block their alignment.
    const auto buffer = std::make_unique<ImageCodecInfo[]>(slots);
    // The second test keeps the loop below inside the buffer, whatever count was reported.
    if (ovGdipApi.GdipGetImageEncoders(count, size, buffer.get()) != Ok || count > slots) return 1;
    for (UINT i = 0; i < count; ++i)
        if (SameText(gdiplus_api_detail::Narrow(buffer[i].MimeType), AMimeType)) {
            AClsid = buffer[i].Clsid;
            return 0;
        }
    return 1;
}

// Encoders found earlier are kept and not looked up again. The first missing one raises and leaves
// the later ones unsearched.
void ovGpInitEncoders() {
    using namespace gdiplus_api_detail;
    for (int i = 0; i < 5; ++i) {
        if (!IsEmptyClsid(Encoders[i])) continue;
        GdipCheck(ovGpGetEncoderClsid(EncoderMimeTypes[i], Encoders[i]));
    }
}

CLSID ovGpGetImageEncoder(TovImageDataFormat AFormat) {
    using namespace gdiplus_api_detail;
    if (AFormat < dfBMP || AFormat > dfGIF) throw EovException("ovGetImageEncoder fails");
    // The range check above keeps the index within the table: dfBMP is 1 and uses slot 0, dfGIF is
    // 5 and uses slot 4. The reference lets the lookup store its result there, so the next request
    // for this format skips the search.
    CLSID& encoder = Encoders[AFormat - 1];
    if (IsEmptyClsid(encoder)) GdipCheck(ovGpGetEncoderClsid(EncoderMimeTypes[AFormat - 1], encoder));
    return encoder;
}

TovImageDataFormat ovGpGetImageDataFormat(const GUID& ARawFormat) {
    if (ARawFormat == ImageFormatBMP || ARawFormat == ImageFormatMemoryBMP || ARawFormat == ImageFormatEMF ||
        ARawFormat == ImageFormatWMF || ARawFormat == ImageFormatIcon)
        return dfBMP;
    if (ARawFormat == ImageFormatJPEG) return dfJPEG;
    if (ARawFormat == ImageFormatPNG) return dfPNG;
    if (ARawFormat == ImageFormatTIFF) return dfTIFF;
    if (ARawFormat == ImageFormatGIF) return dfGIF;
    // An unrecognised format ends up here, and ovGpGetImageEncoder refuses dfUnknown with an
    // exception.
    return dfUnknown;
}

ARGB ovGpColorToARGB(TColor AColor, std::uint8_t AAlpha) {
    if (AColor == clNone) return 0;
    return ovColorToRGBQuad(AColor, AAlpha);
}

GpBitmap* ovGpCreateBitmap(int AWidth, int AHeight) {
    GpBitmap* bitmap = nullptr;
    // A null pixel pointer with stride 0 makes GDI+ allocate the pixels itself. A failure raises,
    // so the caller never gets the null the variable began with.
    GdipCheck(
        ovGdipApi.GdipCreateBitmapFromScan0(AWidth, AHeight, 0, PixelFormat32bppPARGB, nullptr, &bitmap));
    return bitmap;
}

GpBitmap* ovGpCreateBitmapFromSize(const TSize& ASize) {
    return ovGpCreateBitmap(ASize.cx, ASize.cy);
}

GpBitmap* ovGpCreateBitmapFromRect(const TRect& R) {
    return ovGpCreateBitmap(uiWidthOfRect(R), uiHeightOfRect(R));
}

// The caller has to keep AFromInterface with the block and pass it back to ovGpFreeMemory;
// availability may have changed by then and cannot tell where the block came from.
void* ovGpAllocMemory(std::size_t ASize, bool& AFromInterface) {
    AFromInterface = ovGdiPlusAvailable();
    return AFromInterface ? ovGdipApi.GdipAlloc(ASize) : std::malloc(ASize);
}

void ovGpFreeMemory(void* APointer, bool AFromInterface) {
    if (APointer == nullptr) return;
    if (!AFromInterface)
        std::free(APointer);
    else if (ovGdiPlusAvailable())
        ovGdipApi.GdipFree(APointer);
    else
        ::GdipFree(APointer); // the interface's allocator is linked in and still takes the block
}

void* TovGpBase::operator new(std::size_t ASize) {
    using gdiplus_api_detail::TAllocationHeader;
    bool fromInterface = false;
    void* block = ovGpAllocMemory(sizeof(TAllocationHeader) + ASize, fromInterface);
    if (block == nullptr) throw std::bad_alloc();
    auto* header = new (block) TAllocationHeader{fromInterface};
    // The caller gets the address just past the header, and operator delete steps back by one
    // header to find the block again.
    return header + 1;
}

void TovGpBase::operator delete(void* APointer) {
    using gdiplus_api_detail::TAllocationHeader;
    if (APointer == nullptr) return;
    // Holds just for pointers made by the operator new above, which put a header in front of the
    // object.
    auto* header = static_cast<TAllocationHeader*>(APointer) - 1;
    ovGpFreeMemory(header, header->FromInterface);
}

void ovGdiPlusApiStart() {
    gdiplus_api_detail::Available = false;
}

void ovGdiPlusApiEnd() {
    FreeGdiPlus();
}
