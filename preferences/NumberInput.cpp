/*
 * Ties a spin box to a setting, and rejects in `validate` each text that is not a number in range.
 */
#include "preferences/NumberInput.h"

#include "Common/settings/QNDefaults.h"

NumberInput::NumberInput(Setting<int> setting, int minimum, int maximum)
{
    setObjectName(setting.key);
    setLocale(QLocale::c());
    setRange(minimum, maximum);
    // Set before the signal is connected, so that showing the stored number does not write it
    // back.
    setValue(QNDefaults::value(setting));
    setFixedWidth(96);
    connect(this, &QSpinBox::valueChanged, this, [setting](int number) { QNDefaults::set(setting, number); });
}

QValidator::State NumberInput::validate(QString &text, int &cursor) const
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    // An empty text is no number either, so the last digit cannot be deleted, just replaced.
    if (!isNumber || text != text.trimmed() || number < minimum() || number > maximum())
        return QValidator::Invalid;

    // Drops leading zeros: "007" becomes "7", and the cursor moves back to the new end if it was
    // beyond it.
    text = QString::number(number);
    cursor = std::min(cursor, int(text.size()));
    return QValidator::Acceptable;
}
