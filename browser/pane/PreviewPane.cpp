/*
 * Stacks a file preview, a hint, a progress plate and an optional cover in one grid cell, with a
 * note in the row below. Whatever is to be shown next starts with a reset, which removes the cover
 * and ends the progress but leaves the note. The plate is shown by a timer, so stopping that in
 * time keeps it from appearing at all.
 */
#include "browser/pane/PreviewPane.h"

#include "archive-library/QNFileControl.h"
#include "controls/DarkAwareView.h"
#include "controls/SpinningProgressIndicatorLayer.h"
#include "platform/preview/FilePreview.h"
#include "platform/widgets/Labels.h"

#include <QFileInfo>
#include <QGridLayout>

using namespace std::chrono_literals;

namespace {

constexpr int circleSize = 36;

/// Covers what was shown before, which comes back if the extraction fails.
QWidget *makeProgressPlate(QWidget *circle)
{
    auto *plate = new DarkAwareView;
    plate->setBgColor(Colors::windowBackground);
    (new QGridLayout(plate))->addWidget(circle, 0, 0, Qt::AlignCenter);
    return plate;
}

} // namespace

PreviewPane::PreviewPane(QWidget *parent)
    : QWidget(parent), m_layout(new QGridLayout(this)), m_preview(new FilePreview), m_previewLabel(secondaryLabel()),
      m_noteLabel(secondaryLabel()), m_progressCircle(new SpinningProgressIndicatorLayer(Colors::accent, circleSize))
{
    setMinimumWidth(240);
    m_previewLabel->setAlignment(Qt::AlignCenter);
    m_previewLabel->setMargin(24);
    m_progressCircle->setFixedSize(m_progressCircle->size());
    m_progressCircle->setDeterminate(true);
    // Not in the initializer list, because the plate is declared before the circle and would be
    // given a pointer not yet set.
    m_progressPlate = makeProgressPlate(m_progressCircle);

    m_layout->setContentsMargins({});
    for (QWidget *layer : std::initializer_list<QWidget *>{m_preview, m_previewLabel, m_progressPlate})
        m_layout->addWidget(layer, 0, 0);
    m_noteLabel->setAlignment(Qt::AlignCenter);
    m_noteLabel->setContentsMargins(16, 0, 16, 12);
    m_noteLabel->hide();
    m_layout->addWidget(m_noteLabel, 1, 0);
    // The spare height goes to the stack, and the note takes only what it needs.
    m_layout->setRowStretch(0, 1);
    // Needs the plate to exist, since it hides it.
    reset();

    m_progressDelay.setSingleShot(true);
    m_progressDelay.setInterval(150ms);
    connect(&m_progressDelay, &QTimer::timeout, this, [this] {
        // A cover set later lies above the plate until this.
        m_progressPlate->raise();
        m_progressPlate->show();
    });
}

void PreviewPane::showArchive(const QString &path)
{
    reset();
    // The archive is all of its volumes.
    m_preview->showFile(path, Links::Follow, [](const QString &archive) {
        // Three volumes of 2 GB add up to 6 GB, more than an `int` can hold.
        qint64 total = 0;
        for (const QString &volume : QNFileControl::volumesOf(archive))
            total += QFileInfo(volume).size();
        return total;
    });
}

void PreviewPane::showCopy(const QString &path)
{
    reset();
    m_preview->showFile(path, Links::DoNotFollow);
    if (!QFileInfo(path).isSymbolicLink())
        emit fileShown(QUrl::fromLocalFile(path));
}

void PreviewPane::showHint(const QString &text)
{
    reset(text);
    // The hint lies over the preview, so the old file has to go from beneath it.
    m_preview->clear();
}

void PreviewPane::setNote(const QString &text)
{
    m_noteLabel->setText(text);
    m_noteLabel->setVisible(!text.isEmpty());
}

void PreviewPane::setCover(QWidget *view)
{
    // The pointer turns null if the cover was deleted elsewhere, so this is harmless then. The new
    // view must not be the current cover, which is gone after this line.
    delete m_cover;
    m_cover = view;
    m_layout->addWidget(view, 0, 0);
}

void PreviewPane::reset(const QString &hint)
{
    delete m_cover;
    m_previewLabel->setText(hint);
    m_previewLabel->setVisible(!hint.isEmpty());
    endProgress();
}

void PreviewPane::startProgress()
{
    // Otherwise the circle could appear with the last extraction's progress. Starting a timer that
    // is running begins its 150 ms again.
    setProgress(0);
    m_progressDelay.start();
}

void PreviewPane::setProgress(double fraction)
{
    m_progressCircle->setProgress(fraction, 1);
}

void PreviewPane::endProgress()
{
    // Without this, a timer still running would bring the plate up over the finished preview.
    m_progressDelay.stop();
    m_progressPlate->hide();
}
