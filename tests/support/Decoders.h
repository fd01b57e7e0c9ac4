#pragma once

#include <QByteArray>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/types.h>

/// A xar whose one file claims twice to be the original of its hard links. Some libarchive releases follow that for
/// ever inside one header.
QByteArray loopingXar();

/// The decoder children of the process, by default this one.
std::vector<pid_t> decoders(pid_t parent = 0);

/// Waits, within a generous guard, until so many decoder children have been at work for a while, and gives them; none
/// if they never were. Events are processed meanwhile.
std::vector<pid_t> busyDecoders(size_t count, pid_t parent = 0);
pid_t busyDecoder();

/// Whether this process has a child, or one that has not been reaped.
bool hasChildren();

/// Lets decoder children misbehave as their tests ask, for archives whose names hold "faulty": "hang", "crash",
/// "abort", "oom", "forbidden", which makes a call that the filter refuses, or "slow", which waits a tenth of a second
/// at each read; "heartbeats", which sends heartbeats for ever that claim to read ever further, or "reread", which
/// reads the first byte for ever; "hole", which passes one file of no stated size with a hole of a tebibyte;
/// "hang-late" or "crash-late" once a pass has sent its first item; and only in tasks ("probe", "pass", "listing",
/// "decompress") or runs of 7zz whose arguments hold the further parts, such as "hang:-so".
class DecoderFault
{
public:
    explicit DecoderFault(const std::string &fault);
    ~DecoderFault();
};

/// Has decoder children apply Landlock of at most this version, as an older kernel has it; 0 leaves the kernel's.
class LandlockCap
{
public:
    explicit LandlockCap(int most);
    ~LandlockCap();
};

/// The versions that tests hold the confinement at: the kernel's, and those of older kernels, whose rulesets handle
/// fewer rights: links and renames into other folders from 2 on, truncation from 3.
inline constexpr int landlockCaps[] = {0, 1, 2, 3};
std::string nameOfLandlockCap(const testing::TestParamInfo<int> &cap);

/// A test that runs once under each of the caps.
class UnderEachLandlockCap : public testing::TestWithParam<int>
{
    LandlockCap m_cap{GetParam()};
};
