// The file dialogs: a name typed and Return, relative to the folder shown or
// whole; folders entered by name and from the folder list; the file list
// filtered by type; the replace question of Save, the missing-file refusal
// of Open, the default extension, a buffer too small, and Cancel. Also the
// folder listing and name reading underneath, on a scratch folder.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/file_dialog_folder.h"
#include "controls_test_support.h"
#include "platform/commdlg.h"

namespace ctltest {
namespace {

namespace fs = std::filesystem;

// A scratch folder: a.vnt, b.vnt, 0.png, notes.txt, .hidden.vnt, sub/c.vnt, sub/deeper/.
class ScratchFolder {
public:
    ScratchFolder() {
        // The process id keeps test runs going on at the same time out of one another's folder;
        // the removal below clears what a run with the same id may have left.
        path_ = fs::temp_directory_path() / ("vt-file-dialog-" + std::to_string(getpid()));
        fs::remove_all(path_);
        // Has to come before the files: opening a stream for sub/c.vnt does not create the folder
        // it lies in.
        fs::create_directories(path_ / "sub" / "deeper");
        for (const char* name : {"a.vnt", "b.vnt", "0.png", "notes.txt", ".hidden.vnt", "sub/c.vnt"})
            std::ofstream(path_ / name) << "x";
    }
    ~ScratchFolder() {
        // The overload with an error code does not throw on a failed removal, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // Normalising works on the text alone, so "sub/../a.vnt" turns into the plain path of a.vnt
    // that the dialog is expected to return.
    std::string operator/(const std::string& name) const { return (path_ / name).lexically_normal().string(); }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

// Pairs of a text and its patterns, each ended by a zero; the literal's own terminator adds the
// extra zero that closes the list. It stays a char array because a std::string built from it would
// stop at the first zero.
const char kTitlesFilter[] = "Titles (*.vnt)\0*.vnt\0Pictures (*.png;*.jpg)\0*.png;*.jpg\0All files (*.*)\0*.*\0";

struct ListsSeen {
    std::vector<std::string> files, folders;
    std::string folder;
};
// Global because the hook is a plain function that the dialog calls, with no place to capture the
// fixture.
ListsSeen g_seen;

std::vector<std::string> ListItems(HWND dialog, int list) {
    std::vector<std::string> items;
    const LRESULT count = SendDlgItemMessage(dialog, list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXT is told no buffer size, so an item's text must fit in these 512 bytes.
        char text[512] = {};
        SendDlgItemMessage(dialog, list, LB_GETTEXT, static_cast<WPARAM>(i), PointerToLParam(text));
        items.push_back(text);
    }
    return items;
}

// Records what the lists show at the start, and again whenever OK is pressed.
UINT ListsHook(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG || (message == WM_COMMAND && wParam == IDOK)) {
        // A snapshot replaces the one before, so after the dialog g_seen shows the last press of
        // OK, or the start if OK was not pressed.
        g_seen.files = ListItems(dialog, kFileDialogFileList);
        g_seen.folders = ListItems(dialog, kFileDialogFolderList);
        char folder[1024] = {};
        GetDlgItemText(dialog, kFileDialogFolder, folder, sizeof folder);
        g_seen.folder = folder;
    }
    // Zero leaves the message to the dialog's own handling; the hook just watches.
    return 0;
}

class FileDialogTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        g_seen = ListsSeen{};
        owner_ = MakeParent();
        std::memset(file_, 0, sizeof file_);
        std::memset(&request_, 0, sizeof request_);
        request_.lStructSize = sizeof request_;
        request_.hwndOwner = owner_;
        request_.lpstrFilter = kTitlesFilter;
        // Filter types are counted from 1, so this is the titles entry.
        request_.nFilterIndex = 1;
        request_.lpstrFile = file_;
        request_.nMaxFile = sizeof file_;
        // The request stores a bare pointer, so the string is kept in a member that outlives the
        // dialog call.
        initialDir_ = scratch_.Path();
        request_.lpstrInitialDir = initialDir_.c_str();
        // The hook is called only if this flag is set, so tests add further flags with |= and keep
        // it.
        request_.Flags = OFN_ENABLEHOOK;
        request_.lpfnHook = ListsHook;
    }
    static std::vector<InputEvent> Steps(std::initializer_list<std::vector<InputEvent>> parts) {
        std::vector<InputEvent> all;
        for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // Text and then Return, which presses OK. Steps joins such pieces into one script, played in
    // order.
    static std::vector<InputEvent> Typed(const std::string& text) { return Steps({TextEvents(text), KeyEvents(VK_RETURN)}); }
    static std::vector<InputEvent> Tab(int times) {
        std::vector<InputEvent> events;
        for (int i = 0; i < times; ++i)
            for (const InputEvent& e : KeyEvents(VK_TAB)) events.push_back(e);
        return events;
    }
    ScratchFolder scratch_;
    std::string initialDir_;
    HWND owner_ = 0;
    char file_[1024] = {};
    OPENFILENAME request_{};
};

TEST_F(FileDialogTest, ListsTheFolderByTypeAndTakesATypedName) {
    // The input is queued before the call because the dialog is modal: GetOpenFileName returns
    // once it has closed, so nothing could be typed after it.
    QueueInput(Typed("b.vnt"));
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_STREQ(file_, (scratch_ / "b.vnt").c_str());
    // The offset of the name within the path: the folder's length plus one for the slash. The
    // extension's offset points just past the dot.
    EXPECT_EQ(request_.nFileOffset, scratch_.Path().size() + 1);
    EXPECT_EQ(std::string(file_ + request_.nFileExtension), "vnt");
    EXPECT_EQ(g_seen.files, (std::vector<std::string>{"a.vnt", "b.vnt"})) << "titles only, hidden files left out";
    EXPECT_EQ(g_seen.folders, (std::vector<std::string>{"[..]", "[sub]"}));
    EXPECT_EQ(g_seen.folder, scratch_.Path());
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogTest, FoldersAreEnteredByNameAndFromTheFolderList) {
    struct Case {
        const char* name;
        std::vector<InputEvent> input;
        std::string chosen;
    };
    // In the first case the Return after "sub" enters the folder and keeps the dialog up, and the
    // Return after "c.vnt" ends it. In the last, the first Down selects a.vnt and the second
    // b.vnt.
    const Case cases[] = {
        {"typed folder, then a name in it", Steps({Typed("sub"), Typed("c.vnt")}), scratch_ / "sub/c.vnt"},
        {"typed path through a folder", Typed("sub/../a.vnt"), scratch_ / "a.vnt"},
        {"whole path elsewhere", Typed(scratch_ / "sub/c.vnt"), scratch_ / "sub/c.vnt"},
        // Tab twice to the folder list, Down to "[sub]", Return opens it;
        // Tab back round to the name field... the name is typed there.
        {"folder list", Steps({Tab(2), KeyEvents(VK_DOWN), KeyEvents(VK_DOWN), KeyEvents(VK_RETURN), Tab(4),
                               Typed("c.vnt")}),
         scratch_ / "sub/c.vnt"},
        {"file list", Steps({Tab(1), KeyEvents(VK_DOWN), KeyEvents(VK_DOWN), KeyEvents(VK_RETURN)}), scratch_ / "b.vnt"},
    };
    for (const Case& c : cases) {
        // The buffer is input as well as output, so the path chosen in the last case is wiped
        // before the next dialog opens.
        std::memset(file_, 0, sizeof file_);
        QueueInput(c.input);
        ASSERT_TRUE(GetOpenFileName(&request_)) << c.name;
        EXPECT_EQ(std::string(file_), c.chosen) << c.name;
    }
}

TEST_F(FileDialogTest, TheTypeListAndTypedPatternsChooseTheFilesShown) {
    // nFilterIndex chooses the type shown first; a pattern typed lists by
    // itself (the hook reads the lists as OK is pressed, before it is handled).
    request_.nFilterIndex = 2;
    // Escape comes without any OK, so the lists recorded are those the dialog opened with.
    QueueInput(Steps({KeyEvents(VK_ESCAPE)}));
    EXPECT_FALSE(GetOpenFileName(&request_));
    EXPECT_EQ(g_seen.files, (std::vector<std::string>{"0.png"})) << "nFilterIndex 2 starts with the pictures";
    request_.nFilterIndex = 1;
    QueueInput(Steps({Typed("*.txt"), KeyEvents(VK_ESCAPE)}));
    EXPECT_FALSE(GetOpenFileName(&request_));
    EXPECT_EQ(g_seen.files, (std::vector<std::string>{"a.vnt", "b.vnt"})) << "as OK was pressed, before the pattern";
    // The second Return is the one that matters: by then the pattern has been applied, and the
    // hook records its list before notes.txt is accepted.
    QueueInput(Steps({Typed("*.txt"), Typed("notes.txt")}));
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_EQ(g_seen.files, (std::vector<std::string>{"notes.txt"})) << "the pattern lists by itself";
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogTest, SaveAsksBeforeReplacingAndAddsTheDefaultExtension) {
    request_.Flags |= OFN_OVERWRITEPROMPT;
    request_.lpstrDefExt = "vnt";
    // No to replacing a.vnt keeps the dialog, the name selected to be typed
    // over; a new name without an extension gets one.
    QueueInput(Steps({Typed("a"), KeyEvents('N'), Typed("fresh")}));
    ASSERT_TRUE(GetSaveFileName(&request_));
    EXPECT_STREQ(file_, (scratch_ / "fresh.vnt").c_str());
    // The buffer still holds the path of fresh.vnt when this dialog opens, so the typed name has
    // to take its place.
    QueueInput(Steps({Typed("a.vnt"), KeyEvents('Y')}));
    ASSERT_TRUE(GetSaveFileName(&request_));
    EXPECT_STREQ(file_, (scratch_ / "a.vnt").c_str()) << "Yes replaces";
}

TEST_F(FileDialogTest, OpenRefusesAMissingFileWhenItMustExist) {
    request_.Flags |= OFN_FILEMUSTEXIST;
    // The first Return submits the missing name and brings up the refusal, the lone Return answers
    // that box, and a.vnt is then typed over the old name.
    QueueInput(Steps({Typed("missing.vnt"), KeyEvents(VK_RETURN), Typed("a.vnt")}));
    ASSERT_TRUE(GetOpenFileName(&request_));
    EXPECT_STREQ(file_, (scratch_ / "a.vnt").c_str()) << "the box was answered and the dialog stayed";
}

TEST_F(FileDialogTest, CancelAndATooSmallBufferAnswerFalse) {
    QueueInput(KeyEvents(VK_ESCAPE));
    EXPECT_FALSE(GetOpenFileName(&request_));
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no error";
    // Eight bytes cannot hold the whole path, although the name alone would fit.
    char small[8] = "x";
    request_.lpstrFile = small;
    request_.nMaxFile = sizeof small;
    QueueInput(Typed("a.vnt"));
    EXPECT_FALSE(GetOpenFileName(&request_));
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
    uint16_t needed = 0;
    // On this failure the first two bytes of the buffer hold the size needed, ending zero
    // included. They are copied out because a char array need not be aligned for a uint16_t.
    std::memcpy(&needed, small, sizeof needed);
    EXPECT_EQ(needed, (scratch_ / "a.vnt").size() + 1);
    // A wrong structure size has to be refused before the dialog shows, as no input is queued to
    // end it.
    request_.lStructSize = 8;
    EXPECT_FALSE(GetOpenFileName(&request_));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
}

TEST(FileDialogFolder, FiltersPatternsListingsAndTypedNames) {
    const auto types = controls::ParseFileFilter(kTitlesFilter);
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[1].text, "Pictures (*.png;*.jpg)");
    EXPECT_EQ(types[1].patterns, (std::vector<std::string>{"*.png", "*.jpg"}));
    EXPECT_TRUE(controls::MatchesAnyPattern("LOGO.PNG", types[1].patterns)) << "letters in either case";
    // A pattern must cover the whole name, so an extra letter after the extension is no match.
    EXPECT_FALSE(controls::MatchesAnyPattern("logo.pngx", types[1].patterns));
    EXPECT_TRUE(controls::MatchesAnyPattern("README", {"*.*"})) << "*.* is every file";

    ScratchFolder scratch;
    const controls::FolderListing root = controls::ListFolder("/", {"*.*"});
    EXPECT_TRUE(root.readable);
    // An empty list is tested first because front() may not be called on one.
    EXPECT_TRUE(root.folders.empty() || root.folders.front() != "..") << "no way up from the root";
    // A folder that does not exist is reported through the flag, not by an exception.
    EXPECT_FALSE(controls::ListFolder(scratch / "missing", {}).readable);

    using Kind = controls::TypedName::Kind;
    struct Case {
        std::string typed;
        Kind kind;
        std::string path;
    };
    // An existing folder is recognised as such even when written with "..". Other names count as
    // files whether or not they exist: "new" gains the default extension, "new.txt" keeps its own,
    // and a name starting with a slash ignores the folder shown. With a wildcard, the path is the
    // folder part and the pattern is kept apart.
    const Case cases[] = {
        {"", Kind::kNothing, ""},
        {"sub", Kind::kFolder, scratch / "sub"},
        {"sub/deeper/..", Kind::kFolder, scratch / "sub"},
        {"..", Kind::kFolder, fs::path(scratch.Path()).parent_path().string()},
        {"new", Kind::kFile, scratch / "new.vnt"},
        {"new.txt", Kind::kFile, scratch / "new.txt"},
        {"/abs/name", Kind::kFile, "/abs/name.vnt"},
        {"sub/*.vnt", Kind::kPattern, scratch / "sub"},
    };
    for (const Case& c : cases) {
        const controls::TypedName name = controls::ReadTypedName(c.typed, scratch.Path(), "vnt");
        EXPECT_EQ(name.kind, c.kind) << c.typed;
        EXPECT_EQ(name.path, c.path) << c.typed;
    }
    EXPECT_EQ(controls::ReadTypedName("sub/*.vnt", scratch.Path(), nullptr).pattern, "*.vnt");
    // The root is its own parent, so going up from it stays there.
    EXPECT_EQ(controls::ParentFolder("/"), "/");
    EXPECT_EQ(controls::ParentFolder("/a/b"), "/a");
}

}  // namespace
}  // namespace ctltest
