/*
 * Holds the decoded pictures to a byte limit and brings the outcomes of decodings back to their
 * textures and callbacks. `takeIn` hands ended decodings to the waiting textures first, then runs
 * the callbacks of ended checks, and `trim` drops pixels by age of last use. Both work on the one
 * shared `Budget`, whose sets the textures' own calls may change meanwhile.
 */
#include "platform/engine/pictures/Budget.h"

#include "platform/engine/Stage.h"
#include "platform/engine/pictures/Pool.h"

namespace engine {

using pictures::Decoded;
using pictures::Verdict;

namespace {

/// Past this many decoded bytes the pictures drawn least recently let go of their pixels.
constexpr std::size_t decodedBudget = 96 << 20;

}  // namespace

Budget& budget() {
    // Never deleted, so it can still be used while other statics are destroyed at exit.
    static auto* budget = new Budget;
    return *budget;
}

void Budget::trim() {
    while (bytes > decodedBudget) {
        Texture* oldest = nullptr;
        for (Texture* texture : holding) {
            // With `frameStart` at 40, a texture last used at 40 may go, while one used at 41
            // belongs to the current frame and stays.
            if (texture->lastUse() <= frameStart && (!oldest || texture->lastUse() < oldest->lastUse())) {
                oldest = texture;
            }
        }
        // What is left was all used in this frame, so `bytes` may stay above the limit.
        if (!oldest) return;
        oldest->drop();
    }
}

void Budget::takeIn() {
    // Gathered first, because erasing from `waiting` during a walk over it would invalidate the
    // iterator.
    std::vector<Texture*> ready;
    for (Texture* texture : waiting) {
        if (texture->decodingEnded()) ready.push_back(texture);
    }
    // Taking one in may let go of another, whose file failed.
    for (Texture* texture : ready) {
        if (waiting.contains(texture)) texture->takeDecoded();
    }
    // A check's callback may start another.
    std::vector<std::shared_ptr<Decoding>> checked;
    // The copy in `checked` keeps an ended check alive through its callback, after it has left
    // `checks`.
    std::erase_if(checks, [&](const std::shared_ptr<Decoding>& check) {
        return check->isReady() && (checked.push_back(check), true);
    });
    for (const auto& check : checked) {
        Decoded result = check->result.get();
        if (result.verdict == Verdict::refused) pictures::logRefusal(check->path, result.header);
        // `handed` refers into the local `result`, so it is reset below before `result` goes out
        // of scope.
        if (result.image) handed.emplace(Handed{result.header, *result.image, result.halvings});
        check->done(result.verdict == Verdict::decoded   ? textures::Judgement::decodes
                    : result.verdict == Verdict::refused ? textures::Judgement::refused
                    : result.verdict == Verdict::failed  ? textures::Judgement::later
                                                         : textures::Judgement::broken);
        handed.reset();
    }
    // Ended checks alone ask for no draw here.
    if (!ready.empty()) Stage::get().requestDraw();
}

pictures::Cache& pictures::cache() {
    static auto* cache = new Cache;
    return *cache;
}

}  // namespace engine
