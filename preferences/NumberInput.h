#pragma once

#include "platform/Setting.h"

#include <QSpinBox>

/// A field and stepper for a whole-number setting. It always holds a valid number, which is stored at every edit:
/// a keystroke that would make it anything else has no effect.
class NumberInput : public QSpinBox
{
    Q_OBJECT

public:
    NumberInput(Setting<int> setting, int minimum, int maximum);

protected:
    QValidator::State validate(QString &text, int &cursor) const override;
};
