#pragma once

#include "controls/Fader.h"

#include <QWidget>

class QLabel;

/// Shows one of its children at a time, and is exactly as tall as that one. A change fades over and glides to the new
/// height.
class PaneStage : public QWidget
{
    Q_OBJECT

public:
    explicit PaneStage(int width);

    /// Takes the pane over, if it is new.
    void showPane(QWidget *pane);

protected:
    bool event(QEvent *event) override;

private:
    void fadeOut(QWidget &pane);
    void fitPane();

    QWidget *m_pane = nullptr;
    /// A picture of the pane that is being left.
    QLabel *m_formerPane;
    Fader m_fader;
    QVariantAnimation m_heightAnimation;
};
