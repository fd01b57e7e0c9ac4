#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <optional>

namespace {

struct Folder
{
    QString path;
    /// A folder may include its own headers and those of lower rows, never those of its own row or a higher one.
    int row;
    /// Where set, all that the folder may include besides its own headers: what the smaller programs link.
    std::optional<QStringList> mayUseOnly = {};
};

// Every header is named from the top of the tree, so the link lines alone would not stop a folder from including a
// header-only piece of a higher one.
const Folder folders[] = {
    {"platform/", 0},
    {"platform/widgets/", 1},
    {"platform/preview/", 2},
    {"platform/web/", 2},
    {"platform/x11/", 2},
    // The file manager loads it, so it must not bring in widgets.
    {"Common/shared/", 3, QStringList{"platform/"}},
    {"archive-library/engine/", 4},
    {"archive-library/zip-writer/", 5},
    {"archive-library/", 6},
    {"Common/basics/", 7},
    {"Common/settings/", 7},
    {"Common/", 8},
    {"controls/", 9},
    {"View Controllers/Dialogs/", 10},
    // Shared with the preview program, which has none of the application's services.
    {"browser/entries/", 11,
     QStringList{"platform/", "platform/widgets/", "archive-library/", "archive-library/engine/", "Common/basics/"}},
    {"promotion/", 12},
    {"browser/pane/", 13,
     QStringList{"platform/", "platform/widgets/", "platform/preview/", "platform/x11/", "archive-library/",
                 "archive-library/engine/", "Common/basics/", "controls/", "browser/entries/"}},
    {"browser/", 14},
    {"preferences/", 14},
    {"View Controllers/MainPage/", 15},
    {"extensions/finder/", 16, QStringList{"platform/", "Common/shared/"}},
    {"extensions/preview/", 16,
     QStringList{"platform/", "platform/widgets/", "platform/preview/", "platform/x11/", "Common/shared/",
                 "archive-library/", "archive-library/engine/", "Common/basics/", "Common/settings/", "controls/",
                 "browser/entries/", "browser/pane/"}},
    {"extensions/thumbnail/", 16, QStringList{}},
    {"login-helper/", 16, QStringList{"platform/", "Common/shared/"}},
};

/// The folder whose rule holds for the path: the longest that holds it.
const Folder *folderOf(const QString &path)
{
    const Folder *found = nullptr;
    for (const Folder &folder : folders) {
        if (path.startsWith(folder.path) && (!found || folder.path.size() > found->path.size()))
            found = &folder;
    }
    return found;
}

bool mayInclude(const Folder &from, const QString &header)
{
    const Folder *to = folderOf(header);
    if (!to || to == &from)
        return true;
    if (from.mayUseOnly)
        return from.mayUseOnly->contains(to->path);
    return to->row < from.row;
}

/// "file:line: header" for each include of the source tree that reaches up or sideways.
QStringList upwardIncludes(const QString &top)
{
    static const QRegularExpression include(R"re(^[ \t]*#[ \t]*include[ \t]+"([^"]+)")re",
                                            QRegularExpression::MultilineOption);
    QStringList found;
    for (QDirIterator files(top, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = QDir(top).relativeFilePath(files.next());
        const Folder *from = folderOf(path);
        if (!from)
            continue;
        const QString text = QString::fromUtf8(readFile(files.filePath()));
        for (const auto &match : include.globalMatch(text)) {
            if (!mayInclude(*from, match.captured(1))) {
                const int line = int(text.left(match.capturedStart()).count('\n')) + 1;
                found << QString("%1:%2: %3").arg(path).arg(line).arg(match.captured(1));
            }
        }
    }
    found.sort();
    return found;
}

} // namespace

TEST(Folders, IncludeOnlyTheFoldersBelowThem)
{
    EXPECT_EQ(upwardIncludes(sourcePath("")), QStringList());
}

TEST(Folders, AnUpwardOrSidewaysIncludeIsFound)
{
    writeFile("tree/platform/Low.h", "#include \"platform/widgets/Colors.h\"\n#include \"platform/Log.h\"\n");
    writeFile("tree/Common/shared/Suite.cpp", "#include \"platform/widgets/Fonts.h\"\n");
    writeFile("tree/browser/entries/Model.cpp",
              "#include \"Common/basics/QNError.h\"\n#include \"Common/settings/QNDefaults.h\"\n");
    writeFile("tree/browser/Window.cpp", "#include <QWidget>\n\n  #include \"preferences/PreferenceList.h\"\n");
    writeFile("tree/browser/pane/View.cpp",
              "#include \"controls/DrawnButton.h\"\n#include \"promotion/CloseButton.h\"\n");
    writeFile("tree/extensions/thumbnail/Provider.cpp",
              "#include \"extensions/thumbnail/Provider.h\"\n#include \"platform/Log.h\"\n");
    writeFile("tree/View Controllers/MainPage/Page.cpp", "#include \"browser/ArchivePreviewViewController.h\"\n");
    EXPECT_EQ(upwardIncludes(homePath("tree")), QStringList({
                                                    "Common/shared/Suite.cpp:1: platform/widgets/Fonts.h",
                                                    "browser/Window.cpp:3: preferences/PreferenceList.h",
                                                    "browser/entries/Model.cpp:2: Common/settings/QNDefaults.h",
                                                    "browser/pane/View.cpp:2: promotion/CloseButton.h",
                                                    "extensions/thumbnail/Provider.cpp:2: platform/Log.h",
                                                    "platform/Low.h:1: platform/widgets/Colors.h",
                                                }));
}
