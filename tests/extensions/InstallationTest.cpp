/*
 * Installs the package into a folder called stage under the working directory and checks the
 * outcome: which libraries the binaries resolve, which MIME types the desktop entry claims and
 * whether the thumbnailer's command line works. Tests that look into the stage call install()
 * first, as installed() searches nothing but that folder. The test of offered types needs no stage
 * and reads the entry from the packaging folder. Much of the checking is done by command-line
 * tools run through shell(), whose printed text is compared.
 */
#include "Common/shared/GlobalVariables.h"
#include "platform/TypeLists.h"
#include "tests/support/Files.h"
#include "tests/support/Support.h"

#include <QDir>
#include <QImage>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

using testing::HasSubstr;
using testing::Not;

namespace {

QString installed(const QString &name)
{
    // The quotes leave wildcards to find, so "*.thumbnailer" works as a name. Callers use the
    // result as one path: the pattern has to match exactly one file, since trimming removes only
    // the outer line breaks. No match gives an empty string.
    return QString::fromUtf8(shell("find \"$PWD/stage\" -name '" + name + "'")).trimmed();
}

std::string outputFor(const QString &command, const QString &name)
{
    return shell(command + " '" + installed(name) + "'").toStdString();
}

void install()
{
    // DESTDIR is put in front of the absolute install paths, so that /usr/bin becomes
    // stage/usr/bin and the system stays untouched.
    shell("DESTDIR=\"$PWD/stage\" '" CMAKE_COMMAND "' -P '" PACKAGING_FOLDER "/cmake_install.cmake'");
}

} // namespace

TEST(Installation, StandsWithoutTheBuildFolder)
{
    install();
    // The validator is silent about a valid entry, so any text is a complaint.
    EXPECT_EQ(shell("find stage -name '*.desktop' -exec desktop-file-validate {} +"), "");

    // Nothing links the modules, so nothing else would miss one.
    const QString plugIn = "libVelmoCrateonFinderExtension.so";
    // The names come from the build folder and not from the stage, so a module that the install
    // step forgot is still on the list.
    QStringList binaries = namesIn(programPath("../lib/velmo-crateon"));
    binaries << "VelmoCrateon";
    // Only what a user starts is on the search path.
    EXPECT_EQ(namesIn("stage/usr/bin"), QStringList{"VelmoCrateon"});
    EXPECT_THAT(namesIn("stage/usr/lib/velmo-crateon"),
                testing::IsSupersetOf({"ParceloHelper", "QNPreviewExtension", "QNThumbnailProviderExtension"}));
    for (const QString &name : binaries) {
        SCOPED_TRACE(name.toStdString());
        const std::string libraries = outputFor("ldd", name);
        EXPECT_THAT(libraries, Not(HasSubstr("not found")));
        // A hit here means that an installed binary still finds libraries through the build folder
        // and would fail without it. The path is cleaned of its ".." to compare as plain text.
        EXPECT_THAT(libraries, Not(HasSubstr(QDir::cleanPath(programPath("../lib")).toStdString())));
    }

    // The file manager gets neither widgets, nor archive code, nor symbols that could clash with its own.
    const std::string libraries = outputFor("ldd", plugIn);
    // The arrow shows where the loader found the library: it has to be the stage, not a copy
    // installed on the system.
    EXPECT_THAT(libraries, HasSubstr("libVelmoPlatform.so => " + homePath("stage").toStdString()));
    EXPECT_THAT(libraries, Not(testing::ContainsRegex("Qt6Gui|[aA]rchive(Lib)?\\.so")));
    // nm sorts by name, so the whole output can be compared, and one more exported symbol fails
    // the test.
    EXPECT_EQ(outputFor("nm --dynamic --defined-only --just-symbols", plugIn),
              "nautilus_module_initialize\nnautilus_module_list_types\nnautilus_module_shutdown\n");
}

TEST(Installation, OffersTheApplicationForEveryArchiveItReadsAndForItsScheme)
{
    const QString entry =
        QString(PACKAGING_FOLDER "/share/applications/%1.desktop").arg(GlobalVariables::MainAppIdentifier);
    // Takes all text after the key, up to the end of the file, and cuts it at semicolons. A type
    // is therefore found only where a semicolon or the end of the text follows it directly.
    const QStringList offered = QString::fromUtf8(readFile(entry)).section("MimeType=", 1).split(';');
    EXPECT_THAT(offered, testing::Contains("x-scheme-handler/" + QUrl(GlobalVariables::RightMenuUrl).scheme()));

    const auto isOffered = [&](const QMimeType &type) {
        // The entry may list a type under its main name or under an alias, and either counts.
        return std::ranges::any_of(type.aliases() << type.name(),
                                   [&](const QString &name) { return offered.contains(name); });
    };
    // Two digits at the end mark a volume: "z01" and "001" match, "7z" and "bz2" do not.
    const QRegularExpression volumeNumber(R"(\d\d$)");
    for (const QString &extension : readTypeList("SupportArchiveType")) {
        // Numbered volumes have no type of their own, but those of our MIME package, below.
        if (extension.contains(volumeNumber))
            continue;
        const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName("a." + extension);
        // An extension unknown to the MIME database passes, as there is no type to claim. Of
        // several candidates, one offered type is enough.
        EXPECT_TRUE(types.isEmpty() || std::ranges::any_of(types, isOffered)) << extension.toStdString();
    }
}

TEST(Installation, LaterVolumesHaveTypesOfOurOwnThatTheApplicationClaims)
{
    install();
    shell("mkdir -p data/mime && cp -r stage/usr/share/mime/packages data/mime && update-mime-database data/mime");
    const QString entry =
        QString(PACKAGING_FOLDER "/share/applications/%1.desktop").arg(GlobalVariables::MainAppIdentifier);
    const QStringList offered = QString::fromUtf8(readFile(entry)).section("MimeType=", 1).split(';');
    for (const QString &name : QStringList{"a.z01", "a.Z99", "a.r00", "a.zip.001", "a.7z.002", "a.txt"}) {
        SCOPED_TRACE(name.toStdString());
        writeFile(name, "not an archive, as a later volume starts");
        // As the file manager asks, through GIO.
        const QString type = QString::fromUtf8(shell("XDG_DATA_DIRS=\"$PWD/data:/usr/share\" gio info -a "
                                                     "standard::content-type '" +
                                                     name + "'"))
                                 .section("standard::content-type: ", 1)
                                 .trimmed();
        // The text file is the counterexample: both checks must be false for it and true for the
        // volumes.
        EXPECT_EQ(type.startsWith("application/x-velmo-"), name != "a.txt") << type.toStdString();
        EXPECT_EQ(offered.contains(type), name != "a.txt") << type.toStdString();
    }
}

TEST(Installation, TheThumbnailerEntryRunsTheInstalledProgram)
{
    install();
    const QString entry = QString::fromUtf8(readFile(installed("*.thumbnailer")));
    const QString program = entry.section("TryExec=", 1).section('\n', 0, 0);
    ASSERT_TRUE(program.startsWith('/'));
    // The line break in front of the key matters, because "Exec=" alone would already match inside
    // "TryExec=".
    const QString command = entry.section("\nExec=", 1).section('\n', 0, 0);
    ASSERT_TRUE(command.startsWith(program + ' '));

    // As the file manager fills in the fields, with the program where the stage has it.
    const QString archive = writeFile("an archive.zip", "");
    // The program's path is replaced before the fields are filled in, so a file name cannot be
    // caught by that replacement. The archive's path is quoted for the shell because of its space.
    shell(QString(command)
              .replace(program, homePath("stage") + program)
              .replace("%s", "96")
              .replace("%i", "'" + archive + "'")
              .replace("%o", "thumbnail.png"));
    // If no PNG was written, the image is null and its size of 0 by 0 fails the comparison.
    EXPECT_EQ(QImage("thumbnail.png", "PNG").size(), QSize(96, 96));
}
