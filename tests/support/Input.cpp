/*
 * Sends key and mouse events to widgets through QTest. The focus is looked up anew for each key,
 * so when one key moves it, the next goes to the new widget.
 */
#include "tests/support/Input.h"

#include "tests/support/Support.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace {

QWidget *focusIn(QWidget &window)
{
    return window.focusWidget() ? window.focusWidget() : &window;
}

} // namespace

void typeInto(QWidget &window, const QString &text)
{
    // Going by code point sends a character outside the basic plane, two UTF-16 units, as one key
    // event.
    for (const char32_t character : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, focusIn(window), Qt::Key_unknown, QString::fromUcs4(&character, 1), {});
}

void pressIn(QWidget &window, const QKeySequence &keys)
{
    for (int i = 0; i < keys.count(); ++i)
        QTest::keyClick(focusIn(window), keys[i].key(), keys[i].keyboardModifiers());
}

void clickButton(QWidget &window, TextKey title)
{
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->text() == localized(title))
            return QTest::mouseClick(button, Qt::LeftButton);
    }
    throw std::runtime_error(std::string("No button ") + title.id);
}

void pickItem(QComboBox &box, int index)
{
    box.showPopup();
    // This only moves the highlight in the open list; Return then takes the item.
    box.view()->setCurrentIndex(box.model()->index(index, 0));
    QTest::keyClick(box.view(), Qt::Key_Return);
}

void chooseInFolderPanel(const QString &folder)
{
    auto &panel = waitForWindow<QFileDialog>();
    // The name is that of the field in Qt's own dialog; a native panel has no such child.
    auto *field = panel.findChild<QLineEdit *>("fileNameEdit");
    field->setText(folder);
    QTest::keyClick(field, Qt::Key_Return);
}
