/*
 * Answers the accessibility calls by translating them into the virtual functions a descendant
 * overrides. A typical call clears its output, returns S_OK at once if the owner object is gone,
 * turns the child id into an index with CheckChildId, asks Supports whether the property is
 * offered, and only then calls the virtual function. Ids count from 1, with 0 for the object
 * itself, while indexes count from 0. A child is either a simple element, answered here by its id,
 * or has a helper of its own, which ConvertChildIdToHelper puts in place of the id.
 */
#include "ui/painters/accessibility/AccessibilityHelper.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"
#include "ui/core/base/CoreServices.h"

namespace accessibility_detail {

constexpr unsigned Utf8CodePage = 65001;

// Texts are UTF-8 inside the program and wide strings on the interface; this function and FromBSTR
// are the two crossing points.
BSTR ToBSTR(const std::string& AText) {
    return ovMultiByteToWideString(AText, Utf8CodePage);
}

std::string FromBSTR(const BSTR& AText) {
    return ovWideStringToMultiByte(AText, Utf8CodePage);
}

// The result code for a text answer: S_FALSE tells the caller the text is empty.
HRESULT AnswerText(const std::string& AText, BSTR* AOut) {
    *AOut = ToBSTR(AText);
    return AText.empty() ? S_FALSE : S_OK;
}

} // namespace accessibility_detail

using namespace accessibility_detail;

// The first-child and last-child codes would also end up as andUp, so accNavigate deals with them
// before it calls this.
TuiAccessibilityNavigationDirection uiNavigationDirectionOf(LONG ANavDir) {
    switch (ANavDir) {
    case NAVDIR_DOWN:
        return andDown;
    case NAVDIR_LEFT:
        return andLeft;
    case NAVDIR_RIGHT:
        return andRight;
    case NAVDIR_NEXT:
        return andNext;
    case NAVDIR_PREVIOUS:
        return andPrevious;
    case NAVDIR_UP:
    default:
        return andUp;
    }
}

// For "Save && E&xit" the doubled ampersand is skipped as a pair and the result is "X". The loop
// stops one character before the end, so a lone "&" in last place gives an empty result.
std::string uiAcceleratorOfCaption(const std::string& ACaption) {
    for (std::size_t i = 0; i + 1 < ACaption.size(); ++i) {
        if (ACaption[i] != '&') continue;
        if (ACaption[i + 1] == '&') {
            ++i; // "&&" stands for an ampersand
            continue;
        }
        std::size_t end = i + 1;
        // Moves the end past one whole UTF-8 character, so that an accelerator of several bytes is
        // not cut in the middle.
        Utf8Next(ACaption, end);
        return AnsiUpperCase(ACaption.substr(i + 1, end - i - 1));
    }
    return {};
}

// The owner is only pointed to, not owned. OwnerWasDestroyed lowers the live flag but leaves this
// pointer as it was, so check IsOwnerObjectLive before using OwnerObject.
TuiAccessibilityHelper::TuiAccessibilityHelper(TObject* AOwnerObject) : FOwnerObject(AOwnerObject) {}

// The count starts at 0, so a new helper needs an AddRef before its first Release. The count is
// copied first because the member is gone after the delete.
ULONG TuiAccessibilityHelper::Release() {
    const ULONG count = --FRefCount;
    if (count == 0) delete this;
    return count;
}

// ---- Operations of every helper

bool TuiAccessibilityHelper::GetVisible() {
    // The default GetState answers 0, so a helper that does not override it counts as visible.
    return (GetState(0) & STATE_SYSTEM_INVISIBLE) == 0;
}

// Climbs until GetParent answers null, so the parent chain must not form a loop.
TuiAccessibilityHelper* TuiAccessibilityHelper::GetRootHelper() {
    TuiAccessibilityHelper* helper = this;
    while (TuiAccessibilityHelper* parent = helper->GetParent())
        helper = parent;
    return helper;
}

// The start index itself is not examined: from 2 forward, the search begins at 3. With five
// children, a start of -1 begins at 0 going forward and at 4 going backward. An empty list gives
// -1 for a negative start but throws for a start of 0.
int TuiAccessibilityHelper::GetNextSelectableChildIndex(int AStartIndex, bool AForward) {
    const int count = GetChildCount();
    if (AStartIndex >= count) throw EovException("");
    int index = AStartIndex;
    if (index < 0) index = AForward ? -1 : count;
    for (index += AForward ? 1 : -1; index >= 0 && index < count; index += AForward ? 1 : -1) {
        // Children without a helper are passed over, so simple elements are not found by this
        // search.
        TuiAccessibilityHelper* child = ChildHelperAt(index);
        if (child != nullptr && child->IsSelectableObject()) return index;
    }
    return -1;
}

// A class that reports children must override this. A leaf does not get here through the child id
// checks, because with a child count of 0 they refuse each id above 0 first.
bool TuiAccessibilityHelper::ChildIsSimpleElement(int) {
    throw EovException("");
}

// Must be overridden by a parent that supports aspLocationAndNavigation, because accNavigate on a
// child asks the parent for the child's place.
int TuiAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper*) {
    throw EovException("");
}

void TuiAccessibilityHelper::GetKeyboardShortcutInfo(int, TShortCut& AShortCut, std::string& ACaption) {
    AShortCut = scNone;
    ACaption.clear();
}

// get_accValue calls this only where aspValue is offered, so a class that offers aspValue must
// override it.
std::string TuiAccessibilityHelper::GetValue(int) {
    throw EovException("");
}

// An override returns the index of the neighbour, or ACurrentIndex itself when there is none in
// that direction; accNavigate turns the latter into S_FALSE.
int TuiAccessibilityHelper::NavigateChild(int, TuiAccessibilityNavigationDirection) {
    throw EovException("");
}

// ---- Child ids

HRESULT TuiAccessibilityHelper::CheckChildId(const VARIANT& AChild, int& AIndex) {
    if (AChild.vt != VT_I4) return E_INVALIDARG;
    const LONG id = AChild.lVal;
    if (id == CHILDID_SELF) {
        AIndex = 0;
        return S_OK;
    }
    // A negative id names no child: refused before any descendant sees a negative index.
    if (id < 0 || id > GetChildCount()) return E_INVALIDARG;
    // Id 3 becomes index 2. Id 1 becomes index 0, the same index that stands for the object
    // itself.
    AIndex = id - 1;
    // A child with its own helper is refused here, because questions about it belong to that
    // helper.
    return ChildIsSimpleElement(AIndex) ? S_OK : E_INVALIDARG;
}

// Leaves the object itself and simple elements as integers. For other children the variant is
// emptied first, so a child whose helper is missing comes back as VT_EMPTY and not as a stale id.
void TuiAccessibilityHelper::ConvertChildIdToHelper(VARIANT& AResult) {
    if (AResult.vt != VT_I4 || AResult.lVal == CHILDID_SELF) return;
    const int index = AResult.lVal - 1;
    if (ChildIsSimpleElement(index)) return;
    TuiAccessibilityHelper* child = ChildHelperAt(index);
    AResult = VARIANT{};
    if (child == nullptr) return;
    AResult.vt = VT_DISPATCH;
    AResult.pdispVal = static_cast<IAccessible*>(child);
}

// ---- IDispatch

HRESULT TuiAccessibilityHelper::GetTypeInfoCount(UINT*) {
    return E_NOTIMPL;
}
HRESULT TuiAccessibilityHelper::GetTypeInfo(UINT, DWORD, void**) {
    return E_NOTIMPL;
}
HRESULT TuiAccessibilityHelper::GetIDsOfNames(const std::u16string*, UINT, DWORD, LONG*) {
    return E_NOTIMPL;
}
HRESULT TuiAccessibilityHelper::Invoke(LONG, DWORD, WORD, void*, VARIANT*) {
    return E_NOTIMPL;
}

// ---- IAccessible

HRESULT TuiAccessibilityHelper::get_accParent(IDispatch** ppdispParent) {
    *ppdispParent = nullptr;
    if (!FOwnerObjectLive) return S_OK;
    if (TuiAccessibilityHelper* parent = GetParent()) {
        *ppdispParent = static_cast<IAccessible*>(parent);
        return S_OK;
    }
    // The accessible object of the owner window's parent comes from the system's accessibility library,
    // which the platform does not have.
    return S_FALSE;
}

HRESULT TuiAccessibilityHelper::get_accChildCount(LONG* pcountChildren) {
    *pcountChildren = 0;
    if (!FOwnerObjectLive) return S_OK;
    *pcountChildren = GetChildCount();
    return S_OK;
}

HRESULT TuiAccessibilityHelper::get_accChild(VARIANT varChild, IDispatch** ppdispChild) {
    *ppdispChild = nullptr;
    if (!FOwnerObjectLive) return S_OK;
    if (varChild.vt != VT_I4) return E_INVALIDARG;
    const LONG id = varChild.lVal;
    // Unlike CheckChildId this refuses id 0 too, since the object is not its own child.
    if (id < 1 || id > GetChildCount()) return E_INVALIDARG;
    // S_FALSE with a null pointer means that the child exists but has no object; the caller goes
    // on asking this helper with the child's id.
    if (ChildIsSimpleElement(id - 1)) return S_FALSE;
    TuiAccessibilityHelper* child = ChildHelperAt(id - 1);
    if (child == nullptr) return S_FALSE;
    *ppdispChild = static_cast<IAccessible*>(child);
    return S_OK;
}

HRESULT TuiAccessibilityHelper::get_accName(VARIANT varChild, BSTR* pszName) {
    pszName->clear();
    if (!FOwnerObjectLive) return S_OK;
    int index;
    if (HRESULT hr = CheckChildId(varChild, index); hr != S_OK) return hr;
    return AnswerText(GetName(index), pszName);
}

HRESULT TuiAccessibilityHelper::get_accValue(VARIANT varChild, BSTR* pszValue) {
    pszValue->clear();
    if (!FOwnerObjectLive) return S_OK;
    int index;
    if (HRESULT hr = CheckChildId(varChild, index); hr != S_OK) return hr;
    if (!Supports(index, aspValue)) return DISP_E_MEMBERNOTFOUND;
    *pszValue = ToBSTR(GetValue(index));
    // An empty value is reported with S_OK, whereas an empty name or description gives S_FALSE
    // through AnswerText.
    return S_OK;
}

HRESULT TuiAccessibilityHelper::get_accDescription(VARIANT varChild, BSTR* pszDescription) {
    pszDescription->clear();
    if (!FOwnerObjectLive) return S_OK;
    int index;
    if (HRESULT hr = CheckChildId(varChild, index); hr != S_OK) return hr;
    if (!Supports(index, aspDescription)) return DISP_E_MEMBERNOTFOUND;
    return AnswerText(DescriptionText(index), pszDescription);
}

HRESULT TuiAccessibilityHelper::get_accRole(VARIANT varChild, VARIANT* pvarRole) {
    *pvarRole = VARIANT{};
    if (!FOwnerObjectLive) return S_OK;
    int index;
    if (HRESULT hr = CheckChildId(varChild, index); hr != S_OK) return hr;
    *pvarRole = MakeVariantI4(GetRole(index));
    return S_OK;
}

HRESULT TuiAccessibilityHelper::get_accState(VARIANT varChild, VARIANT* pvarState) {
    *pvarState = VARIANT{};
    if (!FOwnerObjectLive) return S_OK;
    int index;
    if (HRESULT hr = CheckChildId(varChild, index); hr != S_OK) return hr;
    *pvarState = MakeVariantI4(GetState(index));
    return S_OK;
}

HRESULT TuiAccessibilityHelper::get_accHelp(VARIANT, BSTR* pszHelp) {
    pszHelp->clear();
    // The property is not offered by any live helper, while a detached one still answers S_OK. The
    // help topic, selection and name-setting calls follow the same pattern.
    return FOwnerObjectLive ? DISP_E_MEMBERNOTFOUND : S_OK;
}

HRESULT TuiAccessibilityHelper::get_accHelpTopic(BSTR* pszHelpFile, VARIANT, LONG* pidTopic) {
    pszHelpFile->clear();
    *pidTopic = 0;
    return FOwnerObjectLive ? DISP_E_MEMBERNOTFOUND : S_OK;
}

HRESULT TuiAccessibilityHelper::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) {
    pszKeyboardShortcut->clear();
    if (!FOwnerObjectLive) return S_OK;
    int index;
    if (HRESULT hr = CheckChildId(varChild, index); hr != S_OK) return hr;
    if (!Supports(index, aspKeyboardShortcut)) return DISP_E_MEMBERNOTFOUND;
    TShortCut shortCut = scNone;
    std::string caption;
    GetKeyboardShortcutInfo(index, shortCut, caption);
    // The caption's accelerator wins over the shortcut: "&Open" answers "O" whatever shortCut
    // holds. The shortcut's text is used only when the caption has no accelerator, and if that is
    // empty too the result is S_FALSE.
    std::string text = uiAcceleratorOfCaption(caption);
    if (text.empty()) text = ShortCutToText(shortCut);
    return AnswerText(text, pszKeyboardShortcut);
}

HRESULT TuiAccessibilityHelper::get_accFocus(VARIANT* pvarChild) {
    *pvarChild = VARIANT{};
    if (!FOwnerObjectLive) return S_OK;
    if (!Supports(0, aspFocus)) return DISP_E_MEMBERNOTFOUND;
    bool childIsFocused = false;
    int childIndex = -1;
    // Nothing focused is S_FALSE with an empty variant. Otherwise a focused child at index 2
    // becomes id 3, and then its helper if it has one.
    if (!GetFocusedObject(childIsFocused, childIndex)) return S_FALSE;
    *pvarChild = MakeVariantI4(childIsFocused ? childIndex + 1 : CHILDID_SELF);
    ConvertChildIdToHelper(*pvarChild);
    return S_OK;
}

HRESULT TuiAccessibilityHelper::get_accSelection(VARIANT* pvarChildren) {
    *pvarChildren = VARIANT{};
    return FOwnerObjectLive ? DISP_E_MEMBERNOTFOUND : S_OK;
}

HRESULT TuiAccessibilityHelper::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) {
    pszDefaultAction->clear();
    if (!FOwnerObjectLive) return S_OK;
    int index;
    if (HRESULT hr = CheckChildId(varChild, index); hr != S_OK) return hr;
    if (!Supports(index, aspDefaultAction)) return DISP_E_MEMBERNOTFOUND;
    *pszDefaultAction = ToBSTR(GetDefaultActionDescription(index));
    return S_OK;
}

HRESULT TuiAccessibilityHelper::accSelect(LONG, VARIANT) {
    return FOwnerObjectLive ? DISP_E_MEMBERNOTFOUND : S_OK;
}

HRESULT TuiAccessibilityHelper::accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight,
                                            VARIANT varChild) {
    *pxLeft = *pyTop = *pcxWidth = *pcyHeight = 0;
    if (!FOwnerObjectLive) return S_OK;
    int index;
    if (HRESULT hr = CheckChildId(varChild, index); hr != S_OK) return hr;
    if (!Supports(index, aspLocationAndNavigation)) return DISP_E_MEMBERNOTFOUND;
    TRect r{0, 0, 0, 0};
    // The rectangle holds edges, but the caller wants a size: left 10 and right 110 give a width
    // of 100.
    BoundsOnScreen(index, r);
    *pxLeft = r.left;
    *pyTop = r.top;
    *pcxWidth = r.right - r.left;
    *pcyHeight = r.bottom - r.top;
    return S_OK;
}

HRESULT TuiAccessibilityHelper::accNavigate(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt) {
    *pvarEndUpAt = VARIANT{};
    if (!FOwnerObjectLive) return S_OK;
    if (varStart.vt != VT_I4) return E_INVALIDARG;
    const LONG start = varStart.lVal;
    // First and last child are moves down into the object, so they are valid only from the object
    // itself; the other directions move between siblings.
    if (navDir == NAVDIR_FIRSTCHILD || navDir == NAVDIR_LASTCHILD) {
        if (start != CHILDID_SELF) return E_INVALIDARG;
        if (!Supports(0, aspLocationAndNavigation)) return DISP_E_MEMBERNOTFOUND;
        const int count = GetChildCount();
        if (count == 0) return S_FALSE;
        *pvarEndUpAt = MakeVariantI4(navDir == NAVDIR_FIRSTCHILD ? 1 : count);
        ConvertChildIdToHelper(*pvarEndUpAt);
        return S_OK;
    }
    // An object does not know its siblings, so the move is handed to the parent, starting from
    // this object's id there. For the second child that is id 2. A parent result other than S_OK
    // is reported as S_FALSE.
    if (start == CHILDID_SELF) {
        if (!Supports(0, aspLocationAndNavigation)) return DISP_E_MEMBERNOTFOUND;
        TuiAccessibilityHelper* parent = GetParent();
        if (parent == nullptr || !parent->IsOwnerObjectLive() ||
            !parent->Supports(0, aspLocationAndNavigation))
            return S_FALSE;
        // IndexOfChildHelper has to find this helper: an answer of -1 would become id 0, which
        // means the parent itself.
        const VARIANT inParent = MakeVariantI4(parent->IndexOfChildHelper(this) + 1);
        return parent->accNavigate(navDir, inParent, pvarEndUpAt) == S_OK ? S_OK : S_FALSE;
    }
    // CheckChildId is not used here because it refuses children with their own helper, and those
    // are exactly the ones that pass their navigation up to this parent.
    if (start < 0 || start > GetChildCount()) return E_INVALIDARG;
    if (!Supports(start - 1, aspLocationAndNavigation)) return DISP_E_MEMBERNOTFOUND;
    const int current = start - 1;
    const int next = NavigateChild(current, uiNavigationDirectionOf(navDir));
    if (next == current) return S_FALSE;
    *pvarEndUpAt = MakeVariantI4(next + 1);
    ConvertChildIdToHelper(*pvarEndUpAt);
    return S_OK;
}

HRESULT TuiAccessibilityHelper::accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) {
    *pvarChild = VARIANT{};
    if (!FOwnerObjectLive) return S_OK;
    if (!Supports(0, aspLocationAndNavigation)) return DISP_E_MEMBERNOTFOUND;
    TRect bounds{0, 0, 0, 0};
    BoundsOnScreen(0, bounds);
    // The right and bottom edges lie outside: with bounds from 10 to 110, x = 109 hits and x = 110
    // does not. The default BoundsOnScreen gives an empty rectangle, which no point hits.
    if (xLeft < bounds.left || xLeft >= bounds.right || yTop < bounds.top || yTop >= bounds.bottom)
        return S_FALSE;
    int childIndex = -1;
    // childIndex is read only for uiHitTestChild, so GetHitTest must set it in that case.
    switch (GetHitTest(xLeft, yTop, childIndex)) {
    case uiHitTestSelf:
        *pvarChild = MakeVariantI4(CHILDID_SELF);
        break;
    case uiHitTestChild:
        *pvarChild = MakeVariantI4(childIndex + 1);
        ConvertChildIdToHelper(*pvarChild);
        break;
    default:
        return S_FALSE;
    }
    return S_OK;
}

HRESULT TuiAccessibilityHelper::accDoDefaultAction(VARIANT varChild) {
    if (!FOwnerObjectLive) return S_OK;
    int index;
    if (HRESULT hr = CheckChildId(varChild, index); hr != S_OK) return hr;
    if (!Supports(index, aspDefaultAction)) return DISP_E_MEMBERNOTFOUND;
    DoDefaultAction(index);
    return S_OK;
}

HRESULT TuiAccessibilityHelper::put_accName(VARIANT, const BSTR&) {
    return FOwnerObjectLive ? DISP_E_MEMBERNOTFOUND : S_OK;
}

HRESULT TuiAccessibilityHelper::put_accValue(VARIANT varChild, const BSTR& szValue) {
    if (!FOwnerObjectLive) return S_OK;
    int index;
    if (HRESULT hr = CheckChildId(varChild, index); hr != S_OK) return hr;
    if (!Supports(index, aspValue)) return DISP_E_MEMBERNOTFOUND;
    // The default SetValue does nothing, so S_OK says that the value was passed on, not that it
    // was changed.
    SetValue(index, FromBSTR(szValue));
    return S_OK;
}

// ---- IOleWindow

HRESULT TuiAccessibilityHelper::GetWindow(HWND* phwnd) {
    *phwnd = FOwnerObjectLive ? GetOwnerWindow() : nullptr;
    // S_OK even when the window is null, as it is for a detached helper or one that does not
    // override GetOwnerWindow.
    return S_OK;
}
