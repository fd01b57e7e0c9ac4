/*
 * Answers requests for the dragged files that come without a time stamp, before Qt sees them. The
 * constructor gives the drag its URLs and, if there is an X11 connection, registers the drag as a
 * native event filter. `nativeEventFilter` then picks such requests out of the event stream, and
 * `answer` writes the list to the requesting window and notifies it. A request that does not
 * match, or whose answer is too large, is left to Qt.
 */
#include "platform/x11/FileDrag.h"

#include "platform/x11/X11.h"

#include <QCoreApplication>
#include <QMimeData>

#include <cstring>

namespace {

constexpr auto uriList = "text/uri-list";

bool isUndatedRequestForFiles(const xcb_selection_request_event_t &request)
{
    // Static, because looking up an atom waits for the X server, which would otherwise happen at
    // every selection request.
    static const xcb_atom_t dragSelection = X11::atom("XdndSelection");
    static const xcb_atom_t files = X11::atom(uriList);
    return request.selection == dragSelection && request.target == files && request.time == XCB_CURRENT_TIME &&
           request.property != XCB_ATOM_NONE;
}

bool answer(const xcb_selection_request_event_t &request, const QByteArray &data)
{
    xcb_connection_t *connection = X11::connection();
    // A longer request would end the connection.
    constexpr qsizetype headerRoom = 64;
    // The server gives its limit in units of four bytes. With a limit of 65535 units, or 262140
    // bytes, up to 262076 bytes of data pass.
    if (data.size() + headerRoom > qsizetype(xcb_get_maximum_request_length(connection)) * 4)
        return false;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, request.target,
                        /*format=*/8, data.size(), data.constData());

    const xcb_selection_notify_event_t notice = {
        .response_type = XCB_SELECTION_NOTIFY,
        .time = request.time,
        .requestor = request.requestor,
        .selection = request.selection,
        .target = request.target,
        .property = request.property,
    };
    // Every event is sent as 32 bytes.
    char event[32] = {};
    // The notice has 24 bytes, so the last 8 stay zero; sent directly, it would be read beyond its
    // end.
    std::memcpy(event, &notice, sizeof notice);
    xcb_send_event(connection, /*propagate=*/0, request.requestor, XCB_EVENT_MASK_NO_EVENT, event);
    xcb_flush(connection);
    return true;
}

} // namespace

FileDrag::FileDrag(QObject *source, const QList<QUrl> &files) : QDrag(source)
{
    setMimeData(new QMimeData);
    mimeData()->setUrls(files);
    // The latest filter is asked first, so an earlier drag that Qt still keeps does not answer for this one.
    if (X11::connection())
        QCoreApplication::instance()->installNativeEventFilter(this);
}

bool FileDrag::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // The event type is compared before `request` is read, since the message has this layout for
    // xcb events alone.
    const auto *request = static_cast<const xcb_selection_request_event_t *>(message);
    return eventType == "xcb_generic_event_t" && request->response_type == XCB_SELECTION_REQUEST &&
           isUndatedRequestForFiles(*request) && answer(*request, mimeData()->data(uriList));
}
