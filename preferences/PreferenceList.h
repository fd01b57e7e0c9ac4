#pragma once

#include "platform/Localization.h"

#include <QListWidget>

/// A short list of texts in a pane, which says so when it is empty.
class PreferenceList : public QListWidget
{
    Q_OBJECT

public:
    PreferenceList(TextKey placeholder, int visibleRows);

    /// Keeps the selection when nothing has changed. A text shows with its invisible characters as escapes.
    void setTexts(const QStringList &texts);
    /// The text of the first row selected, as it was given; empty where none is.
    QString selectedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index, const QEvent *event) const override;

private:
    QString m_placeholder;
    QStringList m_texts;
};
