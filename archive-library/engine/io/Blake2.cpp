/*
 * Hands an entry's chunks on unchanged while hashing them, and fails the entry at the end of the
 * input if the hash is not the expected one. The consumer thus holds bytes before they are
 * checked, and the check happens only if it reads on to the empty chunk.
 */
#include "archive-library/engine/io/Blake2.h"

#include "archive-library/engine/Failure.h"

#include <blake2.h>

namespace engine {

namespace {

/// Eight BLAKE2s hashes take the blocks in turn, and a ninth takes their results. The library's own BLAKE2sp runs
/// on threads that spin, which makes it crawl on a busy machine.
class Blake2sp
{
public:
    Blake2sp()
    {
        for (std::uint8_t i = 0; i < leafCount; ++i)
            m_leaves[i] = node(0, i, i == leafCount - 1);
    }

    void add(std::string_view bytes)
    {
        // The running total alone gives both the leaf and the room left in its block. At 100
        // bytes, leaf 100 / 64 % 8 = 1 takes up to 64 - 36 = 28 more; at 512 it is the turn of
        // leaf 0 again.
        while (!bytes.empty()) {
            const std::string_view part = bytes.substr(0, BLAKE2S_BLOCKBYTES - m_size % BLAKE2S_BLOCKBYTES);
            update(m_leaves[m_size / BLAKE2S_BLOCKBYTES % leafCount], part);
            m_size += part.size();
            bytes.remove_prefix(part.size());
        }
    }

    Blake2Hash hash() const
    {
        blake2s_state root = node(1, 0, true);
        // Every leaf counts, in index order, even one that was given no bytes.
        for (const blake2s_state &leaf : m_leaves)
            update(root, {hashOf(leaf).data(), sizeof(Blake2Hash)});
        return hashOf(root);
    }

private:
    static constexpr std::uint8_t leafCount = 8;

    static blake2s_state node(std::uint8_t depth, std::uint8_t offset, bool isLast)
    {
        const blake2s_param parameters{.digest_length = sizeof(Blake2Hash),
                                       .fanout = leafCount,
                                       .depth = 2,
                                       .node_offset = {offset},
                                       .node_depth = depth,
                                       .inner_length = sizeof(Blake2Hash)};
        blake2s_state state;
        blake2s_init_param(&state, &parameters);
        // Set after the initialisation, which resets the state. It marks the last leaf and the
        // root, and changes their results.
        state.last_node = isLast;
        return state;
    }

    static void update(blake2s_state &state, std::string_view bytes)
    {
        blake2s_update(&state, reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    }

    // Takes a copy, since finishing alters the state.
    static Blake2Hash hashOf(blake2s_state state)
    {
        Blake2Hash hash{};
        blake2s_final(&state, reinterpret_cast<std::uint8_t *>(hash.data()), hash.size());
        return hash;
    }

    std::array<blake2s_state, leafCount> m_leaves;
    std::uint64_t m_size = 0;
};

class HashedInput final : public Input
{
public:
    HashedInput(std::unique_ptr<Input> input, const Blake2Hash &hash) : m_input(std::move(input)), m_expected(hash) {}

    std::string_view next() override
    {
        const std::string_view chunk = m_input->next();
        m_read.add(chunk);
        if (chunk.empty() && m_read.hash() != m_expected)
            throw EntryFailure{DecompressionFailed};
        return chunk;
    }

private:
    std::unique_ptr<Input> m_input;
    Blake2Hash m_expected;
    Blake2sp m_read;
};

} // namespace

std::unique_ptr<Input> heldToHash(std::unique_ptr<Input> input, const Blake2Hash &hash)
{
    return std::make_unique<HashedInput>(std::move(input), hash);
}

} // namespace engine
