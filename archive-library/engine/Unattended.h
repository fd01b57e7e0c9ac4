#pragma once

#include "archive-library/engine/Extractor.h"

namespace engine {

/// For work that nobody watches: it never stops, asks nothing and chooses nothing.
class Unattended final : public ExtractorDelegate
{
public:
    bool shouldStop() override { return false; }
    std::string password() override { return {}; }
    std::string encodingFor(const UndecodedNames &) override { return {}; }
    bool shouldExtract(const Entry &) override { return false; }
    void progress(double) override {}
    void entryFinished(const Entry &, ResultCode) override {}
};

} // namespace engine
