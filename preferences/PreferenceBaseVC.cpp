/*
 * Builds a pane as a grid of two columns, with section titles in the first and a column of rows in
 * the second. A subclass calls `addSection` before it adds a row, since the rows go into the
 * current section and the first of them sets the height of its title. The controls made by
 * `addSwitch` and `addFolderPopup` read their settings at `viewWillAppear`, not when they are
 * made.
 */
#include "preferences/PreferenceBaseVC.h"

#include "Common/settings/QNDefaults.h"
#include "controls/Separator.h"
#include "platform/widgets/Fonts.h"
#include "platform/widgets/Labels.h"
#include "preferences/FolderPopup.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QStyle>

namespace {

constexpr int titleWidth = 150;

} // namespace

PreferenceBaseVC::PreferenceBaseVC() : m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(24, 22, 28, 24);
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(14);
    m_grid->setColumnStretch(1, 1);
}

bool PreferenceBaseVC::event(QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
        emit viewWillAppear();
    return QWidget::event(event);
}

void PreferenceBaseVC::addSection(TextKey title)
{
    int row = 0;
    // The first section takes row 0. The next has its separator in row 1 and its content in row 2,
    // as `rowCount` has grown by then.
    if (m_section) {
        m_grid->addWidget(makeSeparator(), m_grid->rowCount(), 0, 1, 2);
        row = m_grid->rowCount();
    }

    m_sectionTitle = plainLabel(localized(title));
    m_sectionTitle->setFont(Fonts::system(Fonts::systemSize, QFont::DemiBold));
    m_sectionTitle->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_sectionTitle->setMinimumWidth(titleWidth);
    m_grid->addWidget(m_sectionTitle, row, 0, Qt::AlignTop);

    m_section = new QVBoxLayout;
    m_section->setSpacing(7);
    m_grid->addLayout(m_section, row, 1);
}

void PreferenceBaseVC::addWideRow(QWidget *widget)
{
    // The title stands level with the first row, or with its first line when it is a tall one.
    if (m_section->isEmpty()) {
        // The unshown check box serves to measure a line. If that is 20 high, a row of 30 gives
        // the title a height of 30, while a row of 60 leaves it at 20.
        const int lineHeight = QCheckBox().sizeHint().height();
        const int rowHeight = widget->sizeHint().height();
        m_sectionTitle->setMinimumHeight(rowHeight < 2 * lineHeight ? rowHeight : lineHeight);
    }
    m_section->addWidget(widget);
    // A note below an ordinary row is not indented; `addSwitch` sets its indent after this reset.
    m_noteIndent = 0;
}

void PreferenceBaseVC::addRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    addWideRow(row);
}

void PreferenceBaseVC::addFolderPopup(FolderPopup *popup)
{
    popup->setAccessibleName(m_sectionTitle->text());
    connect(this, &PreferenceBaseVC::viewWillAppear, popup, &FolderPopup::refresh);
    addWideRow(popup);
}

QLabel *PreferenceBaseVC::addNote(TextKey text)
{
    QLabel *note = secondaryLabel(localized(text));
    note->setContentsMargins(m_noteIndent, 0, 0, 2);
    m_section->addWidget(note);
    return note;
}

QCheckBox *PreferenceBaseVC::addSwitch(TextKey title, Setting<bool> setting)
{
    return addSwitch(title, QNDefaults::standardSuite(), setting, CheckedMeans::On);
}

QCheckBox *PreferenceBaseVC::addSwitch(TextKey title, SettingsStore &suite, Setting<bool> setting, CheckedMeans meaning)
{
    auto *box = new QCheckBox(localized(title));
    box->setObjectName(setting.key);
    // With `Off` the box is the reverse of its setting: false shows as checked, and checking it
    // stores false.
    const bool valueWhenChecked = meaning == CheckedMeans::On;
    connect(this, &PreferenceBaseVC::viewWillAppear, box,
            [=, &suite] { box->setChecked(suite.value(setting) == valueWhenChecked); });
    // `clicked` does not come from `setChecked`, so a refresh stores nothing. Slots run in the
    // order of their connection, which puts this one before those that callers add to the returned
    // box. The store is held by reference and must outlive the box.
    connect(box, &QCheckBox::clicked, this,
            [=, &suite](bool isChecked) { suite.set(setting, isChecked == valueWhenChecked); });

    addRow({box});
    // Lines a note up with the text of the check box, past the indicator.
    m_noteIndent =
        style()->pixelMetric(QStyle::PM_IndicatorWidth) + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    return box;
}
