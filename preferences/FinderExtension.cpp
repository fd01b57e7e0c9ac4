/*
 * Looks for the plug-in's file on disk and builds a sheet with the shell commands that install it
 * and restart the file manager. The program runs neither command itself; the user copies them.
 */
#include "preferences/FinderExtension.h"

#include "platform/Localization.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Labels.h"
#include "platform/widgets/Sheet.h"
#include "platform/widgets/SheetLayout.h"

#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// An instruction, and beneath it a command that the user can copy.
void addStep(QBoxLayout &layout, TextKey instruction, const QString &command)
{
    QLabel *label = plainLabel(localized(instruction));
    label->setWordWrap(true);
    auto *field = new QLineEdit(command);
    field->setReadOnly(true);
    // Tab passes the field by, while a click still lets the user select the command.
    field->setFocusPolicy(Qt::ClickFocus);
    QFont font("monospace");
    font.setPixelSize(Fonts::systemSize);
    field->setFont(font);
    layout.addWidget(label);
    layout.addWidget(field);
}

} // namespace

bool FinderExtension::isExtensionEnabled()
{
    // This tells that the file is there, not that a running file manager has loaded it. A link
    // whose target is gone counts as absent.
    return QFileInfo::exists(FINDER_EXTENSION_PATH);
}

void FinderExtension::showExtensionManagementInterface(QWidget *host)
{
    // Asked once, so that the steps and the heading agree even if the file appears in between.
    const bool isInstalled = isExtensionEnabled();
    auto *steps = new QVBoxLayout;
    steps->setSpacing(10);
    if (!isInstalled)
        addStep(*steps, "FinderExtension.Install"_key, "sudo cmake --install build");
    addStep(*steps, "FinderExtension.Restart"_key, "nautilus --quit");

    auto *sheet = new QDialog;
    auto *ok = new QPushButton(localized("Error.OK"_key));
    layOutSheet(*sheet, {
                            .image = "file-folder",
                            .heading = headingLabel(localized(isInstalled ? "FinderExtension.Installed"_key
                                                                          : "FinderExtension.NotInstalled"_key)),
                            .body = steps,
                            .cancelButton = ok,
                            .width = 480,
                        });
    // The sheet's one button is both its cancel button and the default, so Enter presses it.
    ok->setDefault(true);
    presentSheet(sheet, host);
}
