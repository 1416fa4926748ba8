/*
 * Loads an actor library from a file and serves its record. SetFileName closes the previous
 * library and opens the new one; Open reads the file with a size cap, parses it under the actor
 * lock and caches, for each counted state, how many animations carry it, along with the
 * transparent colour. Close calls OnUnload first and then drops everything under the lock. The
 * accessors give 0 or null while nothing is loaded, and animations are numbered from 1.
 */
#include "character/oaActor.h"

#include "util/DelphiText.h"
#include "util/Random.h"
#include "util/RegularFile.h"

#include <filesystem>
#include <fstream>

namespace vm {
namespace {

constexpr const char* kFileNotFound = "File not found";
constexpr const char* kNotValid = "File is not a valid actor library";
// Only a regular file within bounds::kActorLibrary, far beyond any actor
// library: a FIFO must not block us, nor a wrong file be read whole.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& fileName)
{
    std::vector<uint8_t> bytes;
    if (ReadRegularFile(fileName, bounds::kActorLibrary, bytes) != FileStatus::Ok)
        return std::nullopt;
    return bytes;
}

} // namespace

TAssistantActor::~TAssistantActor()
{
    // By now the owner that hooked OnUnload may be half destroyed: an owner
    // that must hear of the release calls Close itself before that.
    OnUnload = nullptr;
    Close();
}

void TAssistantActor::SetFileName(const std::string& fileName)
{
    // A name SameText matches with the current one does nothing, so setting it again does not
    // reload.
    if (SameText(fileName, fileName_))
        return;
    // The old library is closed before the name changes, so OnUnload still sees the old file.
    if (!fileName_.empty())
        Close();
    fileName_ = fileName;
    if (fileName_.empty())
        return;
    try {
        Open();
    } catch (...) {
        // The name is cleared on failure, so setting the same name again retries the load instead
        // of being skipped.
        fileName_.clear();
        throw;
    }
}

void TAssistantActor::Open()
{
    if (loaded_)
        return;
    std::error_code ec;
    // Filesystem errors go into ec and count as a missing file.
    if (!std::filesystem::exists(fileName_, ec))
        throw EActorError(fileName_ + "\r\n" + kFileNotFound);
    {
        // The lock covers only the load and its reset; OnLoad runs after it is released.
        ActorLock guard(*this);
        // A failed load wipes whatever was partly set.
        if (!LoadLibrary()) {
            loaded_.reset();
            record_ = nullptr;
            transparentColor_ = 0;
            stateCounts_.fill(0);
        }
    }
    if (!loaded_)
        throw EActorError(fileName_ + "\r\n" + kNotValid);
    if (OnLoad)
        OnLoad(*this);
}

// Loads and validates; on false nothing is kept.
bool TAssistantActor::LoadLibrary()
{
    auto bytes = ReadWholeFile(fileName_);
    if (!bytes)
        return false;
    loaded_ = LoadActorLibrary(std::move(*bytes));
    if (!loaded_)
        return false;
    // record_ points into loaded_ and stays valid only while loaded_ holds the library.
    record_ = &loaded_->record;
    stateCounts_.fill(0);
    // An animation carrying states 1 and 3 adds one to both counts.
    for (const TAnimationInfo& a : record_->animations)
        for (int s = 0; s < kCountedStates; ++s)
            if (a.HasState(s))
                ++stateCounts_[size_t(s)];
    transparentColor_ = ColorOf(record_->palette.entries[record_->transparentIndex]);
    return true;
}

void TAssistantActor::Close()
{
    if (!loaded_)
        return;
    // OnUnload runs before the lock is taken and while the library is still loaded.
    if (OnUnload)
        OnUnload(*this);
    ActorLock guard(*this);
    record_ = nullptr;
    loaded_.reset();
    transparentColor_ = 0;
    stateCounts_.fill(0);
}

uint16_t TAssistantActor::AnimationCount() const { return record_ ? uint16_t(record_->animations.size()) : 0; }
uint16_t TAssistantActor::FrameWidth() const { return record_ ? record_->frameWidth : 0; }
uint16_t TAssistantActor::FrameHeight() const { return record_ ? record_->frameHeight : 0; }
uint8_t TAssistantActor::TransparentIndex() const { return record_ ? record_->transparentIndex : 0; }
const TPalette* TAssistantActor::Palette() const { return record_ ? &record_->palette : nullptr; }

// 1-based: n = 1 gives animations[0]; 0 and anything past the count give null.
const TAnimationInfo* TAssistantActor::Animations(size_t n) const
{
    if (!record_ || n == 0 || n > record_->animations.size())
        return nullptr;
    return &record_->animations[n - 1];
}

// Returns the wanted-th animation that carries the state, e.g. wanted 2 with matches at 4 and 7
// gives 7; state 0, states from kCountedStates on, and states no animation carries give 0.
uint16_t TAssistantActor::PickAnimation(int state) const
{
    if (!record_ || state <= 0 || state >= kCountedStates || stateCounts_[size_t(state)] == 0)
        return 0;
    int wanted = 1 + Random::Next(stateCounts_[size_t(state)]);
    for (size_t n = 1; n <= record_->animations.size(); ++n)
        if (record_->animations[n - 1].HasState(state) && --wanted == 0)
            return uint16_t(n);
    return 0;
}

uint16_t TAssistantActor::FindAnimation(std::string_view name) const
{
    if (!record_ || name.empty())
        return 0;
    // Searching from the end means that, of two animations with the same name, the higher number
    // is returned.
    for (size_t n = record_->animations.size(); n >= 1; --n)
        if (SameText(record_->animations[n - 1].name, name))
            return uint16_t(n);
    return 0;
}

// Animation data is the RCDATA resource with that id; nullopt while nothing is loaded or when no
// resource has the id.
std::optional<std::span<const uint8_t>> TAssistantActor::AnimationResource(uint16_t id) const
{
    return loaded_ ? loaded_->image->Resource(kResourceTypeRcData, id) : std::nullopt;
}

std::optional<std::span<const uint8_t>> TAssistantActor::WaveResource(uint16_t id) const
{
    return loaded_ ? loaded_->image->Resource(kResourceTypeWave, id) : std::nullopt;
}

} // namespace vm
