#pragma once

class QWidget;

/// The plug-in that adds our entries to the file manager's menu.
namespace FinderExtension {

/// Whether the plug-in lies in the file manager's extension folder; the file manager has no switch of its own.
bool isExtensionEnabled();

/// A sheet on the host's window that says how to install the plug-in and restart the file manager.
void showExtensionManagementInterface(QWidget *host);

} // namespace FinderExtension
