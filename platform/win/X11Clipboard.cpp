// Kept out of unity batches: the X headers define macros (None, Bool, Status…) other files must not see.
#include "platform/win/X11Clipboard.h"

#include "platform/rtl/Utf8.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace olva::win {

namespace x11_clipboard_detail {

using TClock = std::chrono::steady_clock;

// How long one step of a transfer from another client may take (its answer, its next increment): a
// peer silent for longer is given up.
constexpr auto StepPatience = std::chrono::seconds(10);
// How long another client may take to say what it offers: asked while the program decides which commands
// it offers, a client that does not answer must not hold it long.
constexpr auto OfferPatience = std::chrono::seconds(2);
// A client that did not say in time what it offers is asked again this many times, the first a second
// later and each later one after twice the wait before it: on a busy machine a program that has just
// copied can take longer than the patience above, and its offer must not be lost until the next copy.
constexpr int OfferRetries = 4;
constexpr auto OfferFirstRetry = std::chrono::seconds(1);
// How long a client that asked for this program's data may take to read each increment before its
// transfer is given up.
constexpr auto ReaderPatience = std::chrono::seconds(60);
// How long a clipboard manager may take to copy the text when the program ends.
constexpr auto ManagerPatience = std::chrono::seconds(5);
// How often a silent peer is checked for being still there.
constexpr int AliveCheckMs = 250;

// The desktop's names for text, the likeliest understood first: what this program offers for its text
// and looks for in another's.
constexpr const char* TextTargets[] = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT",
                                       "text/plain"};
// Targets that name no data.
constexpr const char* ProtocolTargets[] = {"TARGETS", "TIMESTAMP", "MULTIPLE", "SAVE_TARGETS", "DELETE"};

// A busy server turns a connection away now and then (its queue of connections is full): it is asked
// again, a few times, before the program does without the desktop's clipboard.
Display* OpenDisplay() {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        if (std::getenv("DISPLAY") == nullptr) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Calls that name another client's window, which may be gone by now: its errors are caught, not fatal.
void Guarded(Display* D, const std::function<void()>& Calls) {
    XSync(D, False);
    auto* previous = XSetErrorHandler(&IgnoreErrors);
    Calls();
    XSync(D, False);
    XSetErrorHandler(previous);
}

std::string Latin1FromUtf8(std::string_view Text) {
    std::string out;
    for (std::size_t at = 0; at < Text.size();) {
        const char32_t c = Utf8Next(Text, at);
        out += c < 0x100 ? static_cast<char>(c) : '?';
    }
    return out;
}

std::string Utf8FromLatin1(std::string_view Text) {
    std::string out;
    for (char c : Text)
        Utf8Append(out, static_cast<unsigned char>(c));
    return out;
}

// Text as the clipboard keeps it, without its terminating zero.
std::string TextOf(IClipboardSource& Source) {
    std::string text(std::size_t(Source.Size()), '\0');
    text.resize(Source.Read(0, reinterpret_cast<BYTE*>(text.data()), text.size()));
    if (const std::size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
    return text;
}

class TTextSource : public IClipboardSource {
public:
    explicit TTextSource(std::string Text) : FText(std::move(Text)) {}
    std::uint64_t Size() override { return FText.size(); }
    std::size_t Read(std::uint64_t Offset, BYTE* Buffer, std::size_t Count) override {
        if (Offset >= FText.size()) return 0;
        const std::size_t n = std::min<std::size_t>(Count, FText.size() - std::size_t(Offset));
        std::memcpy(Buffer, FText.data() + Offset, n);
        return n;
    }

private:
    std::string FText;
};

// A transfer in increments to another client: each time it deletes the property, the next piece goes.
struct TOutgoing {
    ::Window Requestor = 0;
    Atom Property = 0;
    Atom Type = 0;
    std::shared_ptr<IClipboardSource> Source;
    std::uint64_t Offset = 0;
    bool Finished = false; // the closing empty piece is out
    TClock::time_point LastStep;
};

} // namespace x11_clipboard_detail

using namespace x11_clipboard_detail;

struct TX11Clipboard::TState {
    Display* D = nullptr;
    ::Window W = 0;
    int Fd = -1;
    bool Fixes = false;
    int FixesEventBase = 0;
    std::size_t Piece = 64 * 1024; // the most bytes one property carries

    Atom Clipboard = 0, Targets = 0, Timestamp = 0, Incr = 0, Utf8String = 0, ManagerSelection = 0,
         SaveTargets = 0, Received = 0, TimeProbe = 0, SaveList = 0;

    bool Owned = false;
    bool Publishing = false;
    Time OwnedSince = CurrentTime;
    std::vector<UINT> OwnFormats;
    std::vector<TOutgoing> Outgoing;

    // What another client offers, as last asked; and, while its owner has not answered, when to ask
    // again and how many times it was asked.
    bool OfferKnown = false;
    std::vector<Atom> OfferedTargets;
    std::vector<UINT> Offered;
    TClock::time_point OfferAskedAt, OfferRetryAt;
    int OfferTries = 0;

    // The clipboard changed hands: what it offers is asked anew, at once.
    void ForgetOffer() {
        OfferKnown = false;
        OfferTries = 0;
        OfferRetryAt = {};
    }

    Atom AtomOf(const char* Name) { return XInternAtom(D, Name, False); }
    std::string NameOf(Atom A) {
        char* name = A != None ? XGetAtomName(D, A) : nullptr;
        std::string text = name != nullptr ? name : "";
        if (name != nullptr) XFree(name);
        return text;
    }
    bool IsTextTarget(Atom A) {
        const std::string name = NameOf(A);
        return std::any_of(std::begin(TextTargets), std::end(TextTargets),
                           [&](const char* T) { return name == T; });
    }

    // The targets this program's formats go by.
    std::vector<Atom> OwnTargets() {
        std::vector<Atom> targets{Targets, Timestamp};
        for (UINT format : OwnFormats) {
            if (format == CF_TEXT) {
                for (const char* name : TextTargets)
                    targets.push_back(AtomOf(name));
            } else if (const std::string name = ClipboardFormatName(format); !name.empty()) {
                targets.push_back(AtomOf(name.c_str()));
            }
        }
        return targets;
    }

    // The format this program answers a target with; 0 for none.
    UINT FormatOfTarget(Atom Target) {
        if (IsTextTarget(Target)) return CF_TEXT;
        const std::string name = NameOf(Target);
        for (UINT format : OwnFormats)
            if (format != CF_TEXT && ClipboardFormatName(format) == name) return format;
        return 0;
    }

    // ---- Events

    void Dispatch(XEvent& E) {
        if (E.type == SelectionRequest) {
            Answer(E.xselectionrequest);
        } else if (E.type == SelectionClear) {
            if (E.xselectionclear.selection == Clipboard && Owned &&
                (E.xselectionclear.time == CurrentTime || OwnedSince == CurrentTime ||
                 E.xselectionclear.time >= OwnedSince))
                LostOwnership();
        } else if (E.type == PropertyNotify) {
            if (E.xproperty.state == PropertyDelete) Advance(E.xproperty.window, E.xproperty.atom);
        } else if (Fixes && E.type == FixesEventBase + XFixesSelectionNotify) {
            const auto& notice = reinterpret_cast<const XFixesSelectionNotifyEvent&>(E);
            if (notice.selection != Clipboard || notice.owner == W) return;
            ForgetOffer();
            // News older than this program's own taking of the clipboard changes nothing: its losing it
            // comes as a clear of the selection.
            if (Publishing || Owned) return;
            ClipboardChangedElsewhere();
        }
    }

    void LostOwnership() {
        Owned = false;
        OwnFormats.clear();
        ForgetOffer();
        ClipboardChangedElsewhere();
    }

    void Pump() {
        while (D != nullptr && XPending(D) > 0) {
            XEvent e;
            XNextEvent(D, &e);
            Dispatch(e);
        }
        // Readers that stopped reading are given up.
        const auto now = TClock::now();
        std::erase_if(Outgoing, [&](const TOutgoing& O) { return now - O.LastStep > ReaderPatience; });
    }

    // Waits for the event Wanted picks, handling the others as they come, until Deadline or until
    // PeerAlive says the other side is gone.
    std::optional<XEvent> Await(const std::function<bool(const XEvent&)>& Wanted, TClock::time_point Deadline,
                                const std::function<bool()>& PeerAlive = {}) {
        for (;;) {
            while (XPending(D) > 0) {
                XEvent e;
                XNextEvent(D, &e);
                if (Wanted(e)) return e;
                Dispatch(e);
            }
            const auto now = TClock::now();
            if (now >= Deadline || (PeerAlive && !PeerAlive())) return std::nullopt;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - now).count();
            pollfd fd{Fd, POLLIN, 0};
            poll(&fd, 1, int(std::min<long long>(left, AliveCheckMs)));
        }
    }

    // The server's time now, read from a change of a property of our own window.
    Time ServerTime() {
        XChangeProperty(D, W, TimeProbe, XA_STRING, 8, PropModeAppend, nullptr, 0);
        XFlush(D);
        const std::optional<XEvent> e = Await(
            [this](const XEvent& E) {
                return E.type == PropertyNotify && E.xproperty.window == W && E.xproperty.atom == TimeProbe;
            },
            TClock::now() + StepPatience);
        return e ? e->xproperty.time : CurrentTime;
    }

    // ---- This program's data for other clients

    void Publish(const std::vector<UINT>& Formats) {
        OwnFormats = Formats;
        Publishing = true;
        const Time now = ServerTime();
        Publishing = false;
        XSetSelectionOwner(D, Clipboard, W, now);
        Owned = XGetSelectionOwner(D, Clipboard) == W;
        OwnedSince = now;
        ForgetOffer();
        // Another client took it in between: what this program put there is not on it.
        if (!Owned) LostOwnership();
    }

    void Answer(const XSelectionRequestEvent& R) {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.display = D;
        reply.requestor = R.requestor;
        reply.selection = R.selection;
        reply.target = R.target;
        reply.time = R.time;
        reply.property = None;
        const Atom property = R.property != None ? R.property : R.target;
        const bool ours = Owned && R.selection == Clipboard && R.owner == W &&
                          (R.time == CurrentTime || OwnedSince == CurrentTime || R.time >= OwnedSince);
        Guarded(D, [&] {
            if (ours && R.target == Targets) {
                const std::vector<Atom> targets = OwnTargets();
                XChangeProperty(D, R.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(targets.data()), int(targets.size()));
                reply.property = property;
            } else if (ours && R.target == Timestamp) {
                const long time = long(OwnedSince);
                XChangeProperty(D, R.requestor, property, XA_INTEGER, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&time), 1);
                reply.property = property;
            } else if (const UINT format = ours ? FormatOfTarget(R.target) : 0; format != 0) {
                if (Send(R.requestor, property, R.target, format)) reply.property = property;
            }
            XSendEvent(D, R.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        });
    }

    // Puts a format's data on the requestor's property, whole or (when long) announced for increments.
    bool Send(::Window Requestor, Atom Property, Atom Target, UINT Format) {
        std::shared_ptr<IClipboardSource> source = OwnClipboardSource(Format);
        if (!source) return false;
        Atom type = Target;
        if (Format == CF_TEXT) {
            const std::string text = TextOf(*source);
            if (Target == XA_STRING) {
                source = std::make_shared<TTextSource>(Latin1FromUtf8(text));
            } else {
                source = std::make_shared<TTextSource>(text);
                if (Target == AtomOf("TEXT")) type = Utf8String;
            }
        }
        const std::uint64_t size = source->Size();
        if (size <= Piece) {
            std::vector<BYTE> bytes(std::size_t(size), 0);
            if (source->Read(0, bytes.data(), bytes.size()) != bytes.size()) return false;
            XChangeProperty(D, Requestor, Property, type, 8, PropModeReplace, bytes.data(),
                            int(bytes.size()));
            return true;
        }
        // The announced size is the whole: a reader that gets less knows the transfer broke off.
        const long announced = long(std::min<std::uint64_t>(size, 0x7FFFFFFF));
        XSelectInput(D, Requestor, PropertyChangeMask);
        XChangeProperty(D, Requestor, Property, Incr, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&announced), 1);
        std::erase_if(Outgoing,
                      [&](const TOutgoing& O) { return O.Requestor == Requestor && O.Property == Property; });
        Outgoing.push_back({Requestor, Property, type, std::move(source), 0, false, TClock::now()});
        return true;
    }

    // The reader took a piece (deleted the property): the next one goes, and after the last an empty one.
    void Advance(::Window Requestor, Atom Property) {
        const auto it = std::find_if(Outgoing.begin(), Outgoing.end(), [&](const TOutgoing& O) {
            return O.Requestor == Requestor && O.Property == Property;
        });
        if (it == Outgoing.end()) return;
        TOutgoing& out = *it;
        if (out.Finished) {
            Finish(it);
            return;
        }
        const std::uint64_t size = out.Source->Size();
        const std::size_t count =
            std::size_t(std::min<std::uint64_t>(Piece, size - std::min(size, out.Offset)));
        std::vector<BYTE> bytes(count, 0);
        const std::size_t read = count > 0 ? out.Source->Read(out.Offset, bytes.data(), count) : 0;
        if (read != count) {
            // The data cannot be made: no closing piece, so that the reader does not take what it has
            // for the whole.
            Finish(it);
            return;
        }
        Guarded(D, [&] {
            XChangeProperty(D, Requestor, Property, out.Type, 8, PropModeReplace, bytes.data(), int(read));
        });
        out.Offset += read;
        out.Finished = read == 0;
        out.LastStep = TClock::now();
    }

    void Finish(std::vector<TOutgoing>::iterator It) {
        const ::Window requestor = It->Requestor;
        Outgoing.erase(It);
        const bool more = std::any_of(Outgoing.begin(), Outgoing.end(),
                                      [&](const TOutgoing& O) { return O.Requestor == requestor; });
        if (!more && requestor != W) Guarded(D, [&] { XSelectInput(D, requestor, NoEventMask); });
    }

    // ---- Another client's data

    // Whether a window of another client is still there.
    bool Exists(::Window Window) {
        bool exists = false;
        Guarded(D, [&] {
            XWindowAttributes attributes{};
            exists = XGetWindowAttributes(D, Window, &attributes) != 0;
        });
        return exists;
    }

    // Reads the property Received of our window whole and deletes it: its type and bytes; false when it
    // is not there.
    bool TakeProperty(Atom& Type, int& Format, std::vector<BYTE>& Bytes) {
        Bytes.clear();
        long offset = 0;
        for (;;) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(D, W, Received, offset, long(Piece / 4 + 1), False, AnyPropertyType, &type,
                                   &format, &count, &after, &data) != Success) {
                return false;
            }
            const std::size_t unit = format == 32 ? sizeof(long) : std::size_t(format / 8);
            if (data != nullptr) {
                Bytes.insert(Bytes.end(), data, data + count * unit);
                XFree(data);
            }
            Type = type;
            Format = format;
            if (after == 0 || type == None) break;
            offset += long(count * std::size_t(format) / 32);
        }
        XDeleteProperty(D, W, Received);
        XFlush(D);
        return Type != None;
    }

    // The target to ask another client for a format by; None when it offers none.
    Atom TargetFor(UINT Format) {
        const auto offered = [&](Atom A) {
            return std::find(OfferedTargets.begin(), OfferedTargets.end(), A) != OfferedTargets.end();
        };
        if (Format == CF_TEXT) {
            for (const char* name : TextTargets)
                if (offered(AtomOf(name))) return AtomOf(name);
            return None;
        }
        const std::string name = ClipboardFormatName(Format);
        if (name.empty()) return None;
        const Atom target = AtomOf(name.c_str());
        return offered(target) ? target : None;
    }

    // Asks the owner to convert the clipboard to Target and reads the answer into Sink, increments and
    // all; text of the older encoding comes out as UTF-8.
    bool Convert(Atom Target, const TClipboardSink& Sink, bool IsText,
                 std::chrono::steady_clock::duration Patience = StepPatience) {
        const ::Window owner = XGetSelectionOwner(D, Clipboard);
        if (owner == None || owner == W) return false;
        const auto alive = [&] { return Exists(owner); };
        XDeleteProperty(D, W, Received);
        XConvertSelection(D, Clipboard, Target, Received, W, CurrentTime);
        XFlush(D);
        const std::optional<XEvent> answer = Await(
            [&](const XEvent& E) {
                return E.type == SelectionNotify && E.xselection.requestor == W &&
                       E.xselection.selection == Clipboard && E.xselection.target == Target;
            },
            TClock::now() + Patience, alive);
        if (!answer || answer->xselection.property == None) return false;
        Atom type = None;
        int format = 0;
        std::vector<BYTE> bytes;
        if (!TakeProperty(type, format, bytes)) return false;
        const auto deliver = [&](std::vector<BYTE>& Piece) {
            if (IsText && type == XA_STRING) {
                const std::string text = Utf8FromLatin1(
                    std::string_view(reinterpret_cast<const char*>(Piece.data()), Piece.size()));
                return Sink(reinterpret_cast<const BYTE*>(text.data()), text.size());
            }
            return Piece.empty() || Sink(Piece.data(), Piece.size());
        };
        if (type != Incr) return deliver(bytes);
        // In increments: each piece comes as a new value of the property, which we delete to ask for the
        // next; an empty piece ends it.
        const std::uint64_t announced =
            bytes.size() >= sizeof(long) ? std::uint64_t(*reinterpret_cast<const long*>(bytes.data())) : 0;
        std::uint64_t received = 0;
        for (;;) {
            const std::optional<XEvent> piece = Await(
                [&](const XEvent& E) {
                    return E.type == PropertyNotify && E.xproperty.window == W &&
                           E.xproperty.atom == Received && E.xproperty.state == PropertyNewValue;
                },
                TClock::now() + StepPatience, alive);
            if (!piece) return false;
            // The news of the announcement itself may come first, its property deleted by now.
            if (!TakeProperty(type, format, bytes)) continue;
            if (bytes.empty()) break;
            received += bytes.size();
            if (!deliver(bytes)) return false;
        }
        // The owner ends a transfer it cannot finish with the empty piece too, at times: less than it
        // announced is no whole.
        return received >= announced;
    }

    // What another client offers now, asked anew when its owner changed (or, without news of changes,
    // now and then).
    void LearnOffer() {
        const auto now = TClock::now();
        if (OfferKnown && (Fixes || now - OfferAskedAt < std::chrono::milliseconds(500))) return;
        if (!OfferKnown && now < OfferRetryAt) return;
        OfferKnown = true;
        OfferAskedAt = now;
        OfferedTargets.clear();
        Offered.clear();
        if (Owned) return;
        std::vector<BYTE> bytes;
        const TClipboardSink collect = [&](const BYTE* Data, std::size_t Count) {
            bytes.insert(bytes.end(), Data, Data + Count);
            return true;
        };
        if (!Convert(Targets, collect, false, OfferPatience)) {
            if (OfferTries < OfferRetries && XGetSelectionOwner(D, Clipboard) != None) {
                OfferKnown = false;
                OfferRetryAt = TClock::now() + OfferFirstRetry * (1 << OfferTries);
                ++OfferTries;
            }
            return;
        }
        OfferTries = 0;
        const std::size_t count = bytes.size() / sizeof(long);
        for (std::size_t i = 0; i < count; ++i) {
            long value = 0;
            std::memcpy(&value, bytes.data() + i * sizeof(long), sizeof(long));
            OfferedTargets.push_back(Atom(value));
        }
        bool text = false;
        for (Atom target : OfferedTargets) {
            const std::string name = NameOf(target);
            if (name.empty() || std::any_of(std::begin(ProtocolTargets), std::end(ProtocolTargets),
                                            [&](const char* P) { return name == P; }))
                continue;
            if (IsTextTarget(target)) {
                if (!text) Offered.push_back(CF_TEXT);
                text = true;
            } else if (const UINT format = RegisterClipboardFormat(name.c_str());
                       std::find(Offered.begin(), Offered.end(), format) == Offered.end()) {
                Offered.push_back(format);
            }
        }
    }

    bool Fetch(UINT Format, const TClipboardSink& Sink) {
        if (Owned) return false;
        LearnOffer();
        const Atom target = TargetFor(Format);
        return target != None && Convert(target, Sink, Format == CF_TEXT);
    }

    // ---- The end

    // Text on the clipboard goes to a clipboard manager, where one runs, so that it outlives the program.
    // A sound is not handed over: the manager would copy all of it into its memory.
    void HandToManager() {
        if (!Owned || std::find(OwnFormats.begin(), OwnFormats.end(), UINT(CF_TEXT)) == OwnFormats.end())
            return;
        if (XGetSelectionOwner(D, ManagerSelection) == None) return;
        std::vector<Atom> text;
        for (const char* name : TextTargets)
            text.push_back(AtomOf(name));
        XChangeProperty(D, W, SaveList, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
        XConvertSelection(D, ManagerSelection, SaveTargets, SaveList, W, CurrentTime);
        XFlush(D);
        Await(
            [&](const XEvent& E) {
                return E.type == SelectionNotify && E.xselection.requestor == W &&
                       E.xselection.selection == ManagerSelection;
            },
            TClock::now() + ManagerPatience);
    }
};

TX11Clipboard::TX11Clipboard() : F(std::make_unique<TState>()) {
    TState& s = *F;
    s.D = OpenDisplay();
    if (s.D == nullptr) return;
    s.Fd = ConnectionNumber(s.D);
    s.W = XCreateSimpleWindow(s.D, DefaultRootWindow(s.D), -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(s.D, s.W, PropertyChangeMask);
    s.Clipboard = s.AtomOf("CLIPBOARD");
    s.Targets = s.AtomOf("TARGETS");
    s.Timestamp = s.AtomOf("TIMESTAMP");
    s.Incr = s.AtomOf("INCR");
    s.Utf8String = s.AtomOf("UTF8_STRING");
    s.ManagerSelection = s.AtomOf("CLIPBOARD_MANAGER");
    s.SaveTargets = s.AtomOf("SAVE_TARGETS");
    s.Received = s.AtomOf("OLVA_CLIPBOARD_DATA");
    s.TimeProbe = s.AtomOf("OLVA_CLIPBOARD_TIME");
    s.SaveList = s.AtomOf("OLVA_CLIPBOARD_SAVE");
    // Pieces as large as the server takes in one request, within reason.
    long units = XExtendedMaxRequestSize(s.D);
    if (units == 0) units = XMaxRequestSize(s.D);
    s.Piece = std::size_t(std::clamp<long>(units * 4 - 1024, 4096, 1 << 20));
    int error = 0;
    if (XFixesQueryExtension(s.D, &s.FixesEventBase, &error)) {
        s.Fixes = true;
        XFixesSelectSelectionInput(s.D, s.W, s.Clipboard,
                                   XFixesSetSelectionOwnerNotifyMask |
                                       XFixesSelectionWindowDestroyNotifyMask |
                                       XFixesSelectionClientCloseNotifyMask);
    }
    XFlush(s.D);
}

TX11Clipboard::~TX11Clipboard() {
    TState& s = *F;
    if (s.D == nullptr) return;
    s.HandToManager();
    XDestroyWindow(s.D, s.W);
    XCloseDisplay(s.D);
}

bool TX11Clipboard::Ready() const {
    return F->D != nullptr;
}

int TX11Clipboard::Descriptor() const {
    return F->Fd;
}

void TX11Clipboard::Service() {
    F->Pump();
}

ClipboardHost TX11Clipboard::Host() {
    TState* s = F.get();
    ClipboardHost host;
    host.publish = [s](const std::vector<UINT>& Formats) { s->Publish(Formats); };
    host.offered = [s]() -> std::vector<UINT> {
        if (s->Owned) return {};
        s->LearnOffer();
        return s->Offered;
    };
    host.fetch = [s](UINT Format, const TClipboardSink& Sink) { return s->Fetch(Format, Sink); };
    return host;
}

} // namespace olva::win
