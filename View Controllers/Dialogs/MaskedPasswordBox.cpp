/*
 * Keeps a real password in step with an entry that may show only a mask. Typing arrives through
 * `applyEdit`, a pick from the list through `choose`, and code through `setRealPassword`;
 * `showPassword` then writes the masked or clear text back. In clear, typed text can be completed
 * from the list, and `keyPressEvent` withdraws that completion before the next key takes effect.
 */
#include "View Controllers/Dialogs/MaskedPasswordBox.h"

#include "View Controllers/Dialogs/MaskSwitch.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

MaskedPasswordBox::MaskedPasswordBox() : m_maskSwitch(new MaskSwitch(this))
{
    setEditable(true);
    // Return would otherwise add what was typed to the list, and Qt's own completer would work on
    // the shown text instead of the real password.
    setInsertPolicy(NoInsert);
    setCompleter(nullptr);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    showPassword();

    // `textEdited` reports only the user's edits, so the `setText` in `showPassword` does not lead
    // back into `applyEdit`.
    connect(lineEdit(), &QLineEdit::textEdited, this, &MaskedPasswordBox::applyEdit);
    connect(this, &QComboBox::activated, this, &MaskedPasswordBox::choose);
    connect(m_maskSwitch, &QAbstractButton::toggled, this, &MaskedPasswordBox::showPassword);
}

QLayout *MaskedPasswordBox::withMaskSwitch()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(this, 1);
    row->addWidget(m_maskSwitch);
    return row;
}

QAbstractButton *MaskedPasswordBox::maskSwitch() const
{
    return m_maskSwitch;
}

void MaskedPasswordBox::setRealPassword(const QString &password)
{
    m_password = MaskedPassword::of(password);
    showPassword();
    emit realPasswordChanged();
}

bool MaskedPasswordBox::isSecure() const
{
    return m_maskSwitch->isChecked();
}

void MaskedPasswordBox::setPasswords(const QStringList &passwords)
{
    clear();
    addItems(passwords);
    // Filling an empty box selects its first item and writes it into the entry. This undoes the
    // selection, and `showPassword` restores the text.
    setCurrentIndex(-1);
    showPassword();
}

void MaskedPasswordBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Stepping through a closed list would uncover one saved password after another.
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        showPopup();
        return;
    }
    // The first Backspace removes just the offered ending and keeps the typed letters.
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && withdrawCompletion())
        return;

    const bool isShortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool isTyping = !isShortcut && !event->text().isEmpty() && event->text().front().isPrint();
    // The typed text must be back before the key is handled. With "Summer" in the list, "su" is
    // shown as "Summer"; typing "m" first restores "su" and then makes it "sum".
    if (isTyping)
        withdrawCompletion();
    QComboBox::keyPressEvent(event);
    if (isTyping)
        suggestCompletion();
}

void MaskedPasswordBox::wheelEvent(QWheelEvent *event)
{
    // Like the arrow keys, the wheel would step through the saved passwords in a closed list.
    event->ignore();
}

void MaskedPasswordBox::applyEdit(const QString &newText)
{
    const int cursor = lineEdit()->cursorPosition();
    // Counted from the end, because `setText` moves the cursor there. With 8 characters and the
    // cursor after the third, 5 lie behind it, and 8 - 5 puts it back at 3.
    const qsizetype afterCursor = newText.size() - cursor;
    m_completedText.clear();
    m_password = QNUtil::maskedPassword(isSecure(), newText, m_password.realPassword, cursor);
    if (isSecure()) {
        showPassword();
        lineEdit()->setCursorPosition(int(m_password.securePassword.size() - afterCursor));
    }
    emit realPasswordChanged();
}

void MaskedPasswordBox::choose(int index)
{
    const QString password = itemText(index);
    // A picked password is shown in clear; an empty item leaves the mask as it is.
    if (!password.isEmpty())
        m_maskSwitch->setChecked(false);
    setRealPassword(password);
}

void MaskedPasswordBox::showPassword()
{
    m_completedText.clear();
    lineEdit()->setText(isSecure() ? m_password.securePassword : m_password.realPassword);
}

void MaskedPasswordBox::suggestCompletion()
{
    const QString typed = realPassword();
    if (!m_completes || isSecure() || typed.isEmpty() || lineEdit()->cursorPosition() != typed.size())
        return;
    // The match ignores case, so the completion can change the letters already typed.
    const int index = findText(typed, Qt::MatchStartsWith);
    if (index < 0 || itemText(index) == typed)
        return;
    setRealPassword(itemText(index));
    lineEdit()->setSelection(int(typed.size()), int(realPassword().size() - typed.size()));
    // Set last, because `setRealPassword` clears it through `showPassword`.
    m_completedText = typed;
}

/// Puts back what was typed, in its own letter case, if the completion still stands as it was offered.
bool MaskedPasswordBox::withdrawCompletion()
{
    const QString typed = std::exchange(m_completedText, {});
    // The completion stands only while the cursor is at the end and exactly the added part is
    // selected. Once the user has moved the cursor or changed the selection, the completed
    // password is kept as the user's own.
    if (typed.isEmpty() || lineEdit()->cursorPosition() != realPassword().size() ||
        lineEdit()->selectionLength() != realPassword().size() - typed.size())
        return false;
    setRealPassword(typed);
    return true;
}
