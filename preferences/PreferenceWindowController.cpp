#include "preferences/PreferenceWindowController.h"

#include "platform/Localization.h"
#include "preferences/PreferenceTabViewController.h"

#include <QShortcut>
#include <QVBoxLayout>

PreferenceWindowController::PreferenceWindowController() : m_tabViewController(new PreferenceTabViewController)
{
    setWindowTitle(localized("PreferenceTabViewController.Window.title"_key));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_tabViewController);

    new QShortcut(QKeySequence::Cancel, this, this, &QWidget::close);
}
