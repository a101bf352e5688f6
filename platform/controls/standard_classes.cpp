// Registers the system's window classes of this part (the standard
// controls, the dialog class and the menu popup class) as the layer loads,
// so any module can create them by name.
#include "controls/controls_internal.h"
#include "controls/menu_internal.h"
#include "platform/dialogs.h"

namespace controls {

// Describes the standard window classes in one table and registers them through RegisterOne, set
// off by a constant whose initialiser runs during static initialisation. The procedures are
// wrapped in GuardedProcedure, with a separate no-memory answer for the edit and list box classes.
// RegisterPrivateClassOnce uses the same RegisterOne to add further classes on demand.
LRESULT StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DialogClassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT EditNoMemoryAnswer(HWND window, UINT message);
LRESULT ListBoxNoMemoryAnswer(HWND window, UINT message);

namespace {

struct ClassEntry {
    const char* name;
    WNDPROC procedure;
    UINT style;
    const char* cursor;
    int windowExtra;
};

void RegisterOne(const ClassEntry& entry) {
    WNDCLASS info{};
    info.style = entry.style;
    info.lpfnWndProc = entry.procedure;
    info.cbWndExtra = entry.windowExtra;
    info.hInstance = 0;
    info.hCursor = LoadCursor(0, entry.cursor);
    // Without a background brush the default erase fills nothing, so each procedure has to paint
    // its own background.
    info.hbrBackground = 0;
    info.lpszClassName = entry.name;
    RegisterClass(&info);
}

}  // namespace

void RegisterStandardClasses() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // CS_DBLCLKS is needed for a class to receive double-click messages at all; without it a quick
    // second press is one more WM_LBUTTONDOWN. The dialog class reserves DLGWINDOWEXTRA bytes,
    // which the dialog manager needs in each window.
    const ClassEntry entries[] = {
        {kStaticClass, GuardedProcedure<StaticProcedure>, 0, IDC_ARROW, 0},
        {kButtonClass, GuardedProcedure<ButtonProcedure>, CS_DBLCLKS, IDC_ARROW, 0},
        {kEditClass, GuardedProcedure<EditProcedure, EditNoMemoryAnswer>, CS_DBLCLKS, IDC_IBEAM, 0},
        {kScrollBarClass, GuardedProcedure<ScrollBarProcedure>, CS_DBLCLKS, IDC_ARROW, 0},
        {kListBoxClass, GuardedProcedure<ListBoxProcedure, ListBoxNoMemoryAnswer>, CS_DBLCLKS, IDC_ARROW, 0},
        {kDialogClassName, GuardedProcedure<DialogClassProcedure>, CS_SAVEBITS, IDC_ARROW, DLGWINDOWEXTRA},
        {kPopupMenuClass, GuardedProcedure<PopupMenuProcedure>, CS_SAVEBITS, IDC_ARROW, 0},
    };
    for (const ClassEntry& entry : entries) RegisterOne(entry);
}

void RegisterPrivateClassOnce(const char* name, WNDPROC procedure) {
    WNDCLASS existing{};
    // A name already known is left as it is, so a second call with another procedure changes
    // nothing.
    if (GetClassInfo(0, name, &existing)) return;
    RegisterOne(ClassEntry{name, procedure, 0, IDC_ARROW, 0});
}

namespace {
// The classes exist before any module asks for them.
[[maybe_unused]] const bool kClassesRegistered = (RegisterStandardClasses(), true);
}  // namespace

}  // namespace controls
