// The archive library on the command line, for tests and measurements.

#include "archive-library/Dispatch.h"
#include "archive-library/QNLAPreviewWrapper.h"
#include "archive-library/QNLAWrapper.h"
#include "archive-library/engine/TextEncodings.h"
#include "platform/FileTree.h"
#include "platform/Termination.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <iostream>
#include <limits>

namespace {

/// Whether the work came to an end, as against a signal stopping it.
bool hasFinished = false;

// These sit at namespace scope because `main` registers them with the parser while `Driver` and
// `numberOf` look their values up through the same objects.
const QCommandLineOption passwordOption("password-stdin", "Read the password from standard input.");
const QCommandLineOption encodingOption("encoding", "Answer the encoding question with NAME.", "NAME");
const QCommandLineOption levelOption("level", "Compress at level N, from 1 to 9.", "N", "5");
const QCommandLineOption volumeSizeOption("volume-size", "Split the zip into volumes.", "BYTES", "0");
const QCommandLineOption aesOption("aes", "Encrypt with AES-256, when a folder is among the items.");

// Both limits are allowed values. With 1 to 9, "9" passes, while "10", "0" and "5x" throw. An
// option that is not given has its default checked in the same way.
qint64 numberOf(const QCommandLineParser &options, const QCommandLineOption &option, qint64 least, qint64 most)
{
    bool isNumber = false;
    const qint64 number = options.value(option).toLongLong(&isNumber);
    if (!isNumber || number < least || number > most)
        throw std::runtime_error("wrong value for --" + option.names().first().toStdString());
    return number;
}

// Stands in for the user: it holds the password and the encoding that a window would ask for. The
// work it starts reports to a block, and the block ends the event loop through `finish` or `fail`.
// It has to be owned by a shared pointer, as `weak_from_this` would otherwise be empty.
class Driver : public QNLAPreviewWrapperDelegate, public std::enable_shared_from_this<Driver>
{
public:
    explicit Driver(const QCommandLineParser &options)
        : m_encoding(QString::fromStdString(engine::canonicalEncodingName(options.value(encodingOption).toStdString())))
    {
        // An empty canonical name stands for one that is not known. It must not go further,
        // because later an empty `m_encoding` means that none was asked for.
        if (options.isSet(encodingOption) && m_encoding.isEmpty())
            throw std::runtime_error("unknown encoding");
        // Standard input is touched only with the option. One line is read, without its line
        // break; if there is none, the password stays empty.
        if (std::string line; options.isSet(passwordOption) && std::getline(std::cin, line))
            m_password = QString::fromStdString(line);
    }

    // Success prints the folder with status 0, an incomplete extraction prints it with status 1,
    // and any other ending prints only a reason, on standard error.
    void extract(const QString &archive, const QString &folder) const
    {
        makeWrapper<QNLAWrapper>()->unarchiveFile({
            .file = archive,
            .desDir = folder,
            .pwd = m_password,
            .compeleteBlock =
                [](QNLAWrapper::Ending ending, const QString &path, QNLAWrapper &wrapper) {
                    if (ending == QNLAWrapper::Ending::succeeded) {
                        finish(toPath(path).native() + '\n');
                    } else if (ending == QNLAWrapper::Ending::incomplete) {
                        // The good entries are in place, but the work is not done. The entries end in no fixed
                        // order, and they are named in one.
                        if (wrapper.extractError != engine::Success)
                            std::fprintf(stderr, "archive-driver: %s\n", describe(wrapper.extractError));
                        QStringList leftOut = wrapper.leftOut();
                        leftOut.sort();
                        for (const QString &entry : leftOut)
                            std::fprintf(stderr, "archive-driver: left out: %s\n", toPath(entry).c_str());
                        // The path is printed even so, because the folder exists and holds the
                        // good entries; the status tells a script that it is not whole.
                        finish(toPath(path).native() + '\n', 1);
                    } else
                        fail(ending == QNLAWrapper::Ending::cancelledByUser ? "a password is needed"
                                                                            : describe(wrapper.extractError));
                },
        });
    }

    void list(const QString &archive)
    {
        const auto wrapper = makeWrapper<QNLAPreviewWrapper>();
        // The wrapper gets a weak reference only. What keeps the driver alive until the loop has
        // ended is the shared pointer in `run`.
        wrapper->delegate = weak_from_this();
        wrapper->loadPreviewArchiveItems(archive, [](const auto &listing, bool success, QNLAPreviewWrapper &wrapper) {
            if (!success)
                return fail(describe(wrapper.extractError));
            // Collected first and written in one go, so that `finish` is the one place that has to
            // notice a failed write.
            std::string lines;
            forEachItem(listing->getItemArray(),
                        [&](const QNLAArchiveFileItem &item) { lines.append(item.fullPathBytes()) += '\n'; });
            // Success does not mean a whole list. Whatever could be read is still printed, with
            // the reason on standard error and status 1.
            if (!listing->isWhole())
                std::fprintf(stderr, "archive-driver: the list is incomplete: %s\n", describe(wrapper.extractError));
            finish(lines, listing->isWhole() ? 0 : 1);
        });
    }

    void zip(const QString &archive, const QStringList &items, const QCommandLineParser &options) const
    {
        // The arguments are evaluated before the call, so a wrong level or volume size throws
        // before any zip is begun. The name loses its last suffix only: "a.tar.zip" gives "a.tar".
        makeWrapper<QNLAWrapper>()->archiveZipFile({
            .files = items,
            .desPath = archive,
            .desName = QFileInfo(archive).completeBaseName(),
            .pwd = m_password,
            .level = static_cast<int>(numberOf(options, levelOption, 1, 9)),
            .useAES = options.isSet(aesOption),
            .volumeSize = numberOf(options, volumeSizeOption, 0, std::numeric_limits<qint64>::max()),
            .compeleteBlock =
                [](bool success, bool, const QString &path, QNLAWrapper &) {
                    if (success)
                        finish(toPath(path).native() + '\n');
                    else
                        fail("the zip could not be written");
                },
        });
    }

    // Static, since the blocks have no driver at hand and `main` may have to report that none
    // could be made. A failure counts as finished too, which keeps `run` from reporting a stop by
    // a signal.
    static void fail(const char *reason)
    {
        std::fprintf(stderr, "archive-driver: %s\n", reason);
        hasFinished = true;
        QCoreApplication::exit(1);
    }

private:
    /// Prints the output and ends with the status; with 1 when the output cannot be written.
    static void finish(const std::string &output, int status = 0)
    {
        // The flush is part of the check: `fwrite` may only fill a buffer, and a full disk then
        // shows up when the buffer is written. Empty output passes, as 0 bytes written equal a
        // size of 0, so an empty list is no error.
        if (std::fwrite(output.data(), 1, output.size(), stdout) == output.size() && std::fflush(stdout) == 0) {
            hasFinished = true;
            QCoreApplication::exit(status);
        } else
            fail("the output could not be written");
    }

    template <typename Wrapper>
    std::shared_ptr<Wrapper> makeWrapper() const
    {
        auto wrapper = std::make_shared<Wrapper>();
        // The chooser holds its own copy of the name and so does not depend on the driver's
        // lifetime. Without a name it settles for the preselected offer.
        wrapper->encodingChooser = [encoding = m_encoding](const auto &offers, qsizetype preselected) {
            return encoding.isEmpty() ? offers[preselected].encodingValue : encoding;
        };
        return wrapper;
    }

    QString loadPreviewNeedPassword(QNLAPreviewWrapper &) override { return m_password; }

    QString m_password;
    const QString m_encoding;
};

// Starts the work, then runs the event loop until a block or a signal ends it. The driver is made
// before the verb is looked at, so an unknown encoding is reported ahead of wrong arguments.
int run(const QCommandLineParser &options)
{
    QStringList arguments = options.positionalArguments();
    // Taking the verb out leaves only its operands to count: "extract a.zip out" leaves two.
    const QString verb = arguments.isEmpty() ? QString() : arguments.takeFirst();
    const auto driver = std::make_shared<Driver>(options);
    if (verb == "extract" && arguments.size() == 2)
        driver->extract(arguments[0], arguments[1]);
    else if (verb == "list" && arguments.size() == 1)
        driver->list(arguments[0]);
    else if (verb == "zip" && arguments.size() >= 2)
        driver->zip(arguments[0], arguments.mid(1), options);
    else
        throw std::runtime_error("wrong arguments; see --help");

    quitOnTerminationSignals();
    const int status = QCoreApplication::exec();
    // Done while the driver and the application still exist.
    shutDownArchiveLibrary();
    // The status alone would not do, because a plain quit makes `exec` return 0, just as success
    // does.
    if (!hasFinished) {
        std::fputs("archive-driver: stopped\n", stderr);
        return 1;
    }
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    failWritesInsteadOfSignalling();
    const QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addPositionalArgument("verb", "extract ARCHIVE DIR\nlist ARCHIVE\nzip OUT.zip ITEM...");
    options.addOptions({passwordOption, encodingOption, levelOption, volumeSizeOption, aesOption});
    // Qt's own list of the arguments would lose the bytes of a name that is not UTF-8.
    QStringList arguments;
    // Starts at 0, because the parser expects the program's name as the first argument and skips
    // it.
    for (int index = 0; index < argc; ++index)
        arguments << fromPath(argv[index]);
    // For `--help` or an unknown option this ends the process itself, and nothing below runs.
    options.process(arguments);
    try {
        return run(options);
    } catch (const std::exception &error) {
        Driver::fail(error.what());
        // `fail` has asked the event loop to exit, but no loop is running here, so the status has
        // to be returned as well.
        return 1;
    }
}
