#pragma once

#include "platform/Localization.h"

#include <QKeySequence>

class QComboBox;
class QWidget;

// What a user does in a window. Keys go to the widget that has the focus there.

void typeInto(QWidget &window, const QString &text);
void pressIn(QWidget &window, const QKeySequence &keys);

/// Clicks the visible button with this title; throws, failing the test, when there is none.
void clickButton(QWidget &window, TextKey title);

/// Opens the list and picks the item.
void pickItem(QComboBox &box, int index);

/// Waits for the folder panel, and confirms it with this folder.
void chooseInFolderPanel(const QString &folder);
