#pragma once

#include <QAbstractNativeEventFilter>
#include <QDrag>
#include <QUrl>

/// A drag of files that GTK 4 programs, such as GNOME Files, can receive too. On X11 they ask for the data with no
/// time stamp and from a hidden window, which Qt 6.4 cannot match to a drag and refuses; this class answers them.
class FileDrag : public QDrag, private QAbstractNativeEventFilter
{
public:
    FileDrag(QObject *source, const QList<QUrl> &files);

private:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;
};
