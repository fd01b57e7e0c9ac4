#include "preferences/PreferenceList.h"

#include "platform/ShownName.h"
#include "platform/widgets/Colors.h"

#include <QPainter>

PreferenceList::PreferenceList(TextKey placeholder, int visibleRows) : m_placeholder(localized(placeholder))
{
    constexpr int rowHeight = 26;
    setFixedHeight(visibleRows * rowHeight + 2 * frameWidth());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideMiddle);
}

void PreferenceList::setTexts(const QStringList &texts)
{
    if (texts == m_texts)
        return;
    m_texts = texts;
    clear();
    for (const QString &text : texts) {
        auto *item = new QListWidgetItem(shownName(text), this);
        item->setData(Qt::UserRole, text);
    }
}

QString PreferenceList::selectedText() const
{
    const QList<QListWidgetItem *> selection = selectedItems();
    return selection.isEmpty() ? QString() : selection.first()->data(Qt::UserRole).toString();
}

void PreferenceList::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    if (count() > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(Colors::secondaryText.color());
    painter.drawText(viewport()->rect(), Qt::AlignCenter, m_placeholder);
}

QItemSelectionModel::SelectionFlags PreferenceList::selectionCommand(const QModelIndex &index,
                                                                     const QEvent *event) const
{
    // A click beneath the rows lets go of the selection, which Qt does not offer where only one row can be selected.
    return index.isValid() ? QListWidget::selectionCommand(index, event) : QItemSelectionModel::Clear;
}
