#include "archive-library/engine/io/Blake2.h"

#include "archive-library/engine/Failure.h"

#include <blake2.h>

namespace engine {

namespace {

class HashedInput final : public Input
{
public:
    HashedInput(std::unique_ptr<Input> input, const Blake2Hash &hash) : m_input(std::move(input)), m_expected(hash)
    {
        blake2sp_init(&m_state, m_expected.size());
    }

    std::string_view next() override
    {
        const std::string_view chunk = m_input->next();
        if (!chunk.empty())
            blake2sp_update(&m_state, reinterpret_cast<const std::uint8_t *>(chunk.data()), chunk.size());
        else if (hashSoFar() != m_expected)
            throw EntryFailure{DecompressionFailed};
        return chunk;
    }

private:
    Blake2Hash hashSoFar() const
    {
        Blake2Hash hash{};
        blake2sp_state state = m_state;
        blake2sp_final(&state, reinterpret_cast<std::uint8_t *>(hash.data()), hash.size());
        return hash;
    }

    std::unique_ptr<Input> m_input;
    Blake2Hash m_expected;
    blake2sp_state m_state;
};

} // namespace

std::unique_ptr<Input> heldToHash(std::unique_ptr<Input> input, const Blake2Hash &hash)
{
    return std::make_unique<HashedInput>(std::move(input), hash);
}

} // namespace engine
