#include "archive-library/zip-writer/ZipWriter.h"

#include "archive-library/engine/WorkerPool.h"
#include "archive-library/zip-writer/Cipher.h"
#include "archive-library/zip-writer/Compression.h"
#include "archive-library/zip-writer/Container.h"
#include "platform/FileTree.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <utility>

namespace fs = std::filesystem;

namespace zipwriter {

namespace {

/// Small files go to the workers together, since handing one over costs more than compressing it.
constexpr uint64_t fullBatchBytes = pieceSize / 4;
constexpr size_t fullBatchPieces = 32;

/// How far the workers may run ahead of the writing. This bounds the memory of a job.
constexpr uint64_t mostBytesAhead = 24 * pieceSize;
constexpr size_t mostBatchesAhead = 64;

constexpr uint64_t progressSteps = 1000;

/// Walks the input and writes the archive on the calling thread, while the pool prepares the pieces in between.
class Job
{
public:
    Job(const Options &options, const Observer &observer, fs::path workFolder)
        : m_options(options), m_observer(observer), m_workFolder(std::move(workFolder)),
          m_volumes(m_workFolder, options.volumeSize), m_container(m_volumes, m_workFolder)
    {}

    ~Job()
    {
        m_isOver = true;
        for (const Pending &pending : m_pending)
            pending.batch.wait();
    }

    void run(const Contents &contents, const fs::path &zipPath)
    {
        // Walking twice costs little, and no list of the entries has to be held. The count is only for progress,
        // so the work does not wait for it.
        m_counting = std::async(std::launch::async, [this, &contents] { return count(contents); });
        forEachEntry(contents, m_workFolder, [this](Entry entry) { add(std::move(entry)); });
        submitBatch();
        while (!m_pending.empty())
            writeNextBatch();
        reportProgress(/*mayWait=*/true);
        m_container.finish();
        throwIfStopped();
        m_volumes.publish(zipPath);
    }

private:
    /// One piece of an entry, on its way through the workers.
    struct Order
    {
        std::shared_ptr<const Entry> entry;
        uint64_t offset = 0;
        Piece piece;
        std::unique_ptr<Cipher> cipher; ///< Comes with the first piece of an encrypted entry.
    };
    using Batch = std::vector<Order>;
    struct Pending
    {
        std::future<Batch> batch;
        uint64_t bytes;
    };

    /// The target of a link is, like every name in a zip, not encrypted: common readers cannot decrypt one.
    Encryption encryptionOf(const Entry &entry) const
    {
        if (m_options.password.empty() || !S_ISREG(entry.status.st_mode))
            return Encryption::None;
        return m_options.useAES ? Encryption::Aes : Encryption::Traditional;
    }

    std::unique_ptr<Cipher> cipherFor(const Entry &entry) const
    {
        switch (encryptionOf(entry)) {
        case Encryption::Traditional:
            return makeTraditionalCipher(m_options.password, passwordCheckByte(entry));
        case Encryption::Aes:
            return makeAesCipher(m_options.password);
        case Encryption::None:
            break;
        }
        return nullptr;
    }

    /// Runs on the pool.
    Batch prepared(Batch batch) const
    {
        for (auto &[entry, offset, piece, cipher] : batch) {
            if (m_isOver)
                break;
            piece = makePiece(*entry, offset, std::clamp(m_options.level, 1, 9));
            if (offset == 0)
                cipher = cipherFor(*entry);
        }
        return batch;
    }

    /// Runs on a thread of its own, and ends soon after the job does.
    uint64_t count(const Contents &contents) const
    {
        uint64_t total = 0;
        forEachEntry(contents, m_workFolder, [&](const Entry &) {
            if (m_isOver)
                throw std::runtime_error("abandoned");
            throwIfStopped();
            ++total;
        });
        return total;
    }

    /// A count that failed fails the job.
    bool knowsTotal(bool mayWait)
    {
        if (m_counting.valid()) {
            if (!mayWait && m_counting.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return false;
            m_totalEntries = m_counting.get();
        }
        return true;
    }

    /// The entries written before the count ended are reported once it has, each step in turn.
    void reportProgress(bool mayWait)
    {
        if (!knowsTotal(mayWait) || !m_observer.progress)
            return;
        const auto step = [this](uint64_t entries) { return entries * progressSteps / m_totalEntries; };
        // Files may have appeared since they were counted.
        for (const uint64_t last = std::min(m_writtenEntries, m_totalEntries); m_reportedEntries < last;) {
            ++m_reportedEntries;
            if (step(m_reportedEntries) != step(m_reportedEntries - 1))
                m_observer.progress(m_reportedEntries, m_totalEntries);
        }
    }

    void add(Entry found)
    {
        const auto entry = std::make_shared<const Entry>(std::move(found));
        uint64_t offset = 0;
        do {
            m_batch.push_back({entry, offset});
            m_batchBytes += std::min(pieceSize, entry->fileSize() - offset);
            if (m_batchBytes >= fullBatchBytes || m_batch.size() >= fullBatchPieces)
                submitBatch();
            offset += pieceSize;
        } while (offset < entry->fileSize());
    }

    void submitBatch()
    {
        while (m_bytesAhead >= mostBytesAhead || m_pending.size() >= mostBatchesAhead)
            writeNextBatch();
        auto task = [this, batch = std::exchange(m_batch, {})]() mutable { return prepared(std::move(batch)); };
        m_pending.push_back({engine::WorkerPool::shared().submit(std::move(task)), m_batchBytes});
        m_bytesAhead += std::exchange(m_batchBytes, 0);
    }

    void writeNextBatch()
    {
        throwIfStopped();
        Pending pending = std::move(m_pending.front());
        m_pending.pop_front();
        m_bytesAhead -= pending.bytes;
        for (Order &order : pending.batch.get())
            write(order);
    }

    void write(Order &order)
    {
        auto &[entry, offset, piece, cipher] = order;
        if (offset == 0)
            beginEntry(*entry, piece.method, std::move(cipher));
        if (m_cipher)
            m_cipher->encrypt(piece.bytes);
        m_container.write(piece.bytes);
        m_crc = crc32_combine(m_crc, piece.crc, piece.plainSize);
        if (offset + pieceSize >= entry->fileSize())
            endEntry(offset + piece.plainSize);
    }

    void beginEntry(const Entry &entry, Method method, std::unique_ptr<Cipher> cipher)
    {
        m_container.beginEntry(entry, method, encryptionOf(entry));
        m_crc = 0;
        m_cipher = std::move(cipher);
        if (m_cipher)
            m_container.write(m_cipher->header());
    }

    void endEntry(uint64_t plainSize)
    {
        if (m_cipher)
            m_container.write(m_cipher->trailer());
        m_container.endEntry(plainSize, m_crc);
        ++m_writtenEntries;
        reportProgress(/*mayWait=*/false);
    }

    void throwIfStopped() const
    {
        if (m_observer.shouldStop && m_observer.shouldStop())
            throw std::runtime_error("abandoned");
    }

    const Options &m_options;
    const Observer &m_observer;
    const fs::path m_workFolder;
    Volumes m_volumes;
    Container m_container;

    Batch m_batch;
    uint64_t m_batchBytes = 0;
    std::deque<Pending> m_pending;
    uint64_t m_bytesAhead = 0;
    std::atomic<bool> m_isOver = false;

    std::unique_ptr<Cipher> m_cipher;
    uint32_t m_crc = 0;
    uint64_t m_writtenEntries = 0;
    uint64_t m_reportedEntries = 0;
    uint64_t m_totalEntries = 0;
    /// Last, so that it is waited for before anything that the count uses goes away.
    std::future<uint64_t> m_counting;
};

} // namespace

void writeZip(const fs::path &zipPath, const fs::path &workFolder, const Contents &contents, const Options &options,
              const Observer &observer)
{
    // Publishing would find this out too, but only after all the work.
    if (itemExists(zipPath))
        throw fs::filesystem_error("cannot create", zipPath, std::make_error_code(std::errc::file_exists));
    fs::create_directory(workFolder);
    Job(options, observer, workFolder).run(contents, zipPath);
}

} // namespace zipwriter
