#pragma once

#include "archive-library/engine/Extractor.h"
#include "archive-library/engine/Failure.h"

namespace engine {

/// What the code beneath one parse, listing or extraction may ask of the delegate. For the job's thread only.
class Operation
{
public:
    explicit Operation(ExtractorDelegate &delegate) : m_delegate(delegate) {}

    ExtractorDelegate &delegate() const { return m_delegate; }

    void poll() const
    {
        if (m_delegate.shouldStop())
            throw Failure{Stopped};
    }

    const std::string &password()
    {
        if (!m_password) {
            m_password = m_delegate.password();
            poll();
        }
        return *m_password;
    }

private:
    ExtractorDelegate &m_delegate;
    std::optional<std::string> m_password;
};

} // namespace engine
