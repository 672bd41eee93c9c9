/*
 * Ties reply handlers to the requester's alive flag, so that an answer arriving after its end is
 * dropped. The success wrappers are layered on `onReply`, which packs the callback's arguments
 * into one `Reply`.
 */
#include "ui/Requester.h"

#include "api/ZR.h"

void Requester::willDestorty() {
    *alive_ = false;
    ZR::getInstance()->deleteZRRef(this);
}

ApiCompletionCallback Requester::onReply(std::function<void(const Reply&)> handler) const {
    return guarded([handler](ZRAction, ZRError error, const std::string& message, const json::Shared& data) {
        handler({error, message, data.view()});
    });
}

ApiCompletionCallback Requester::onSuccess(std::function<void(json::View)> handler) const {
    return onReply([handler](const Reply& reply) {
        if (reply.ok()) handler(reply.data);
    });
}

ApiCompletionCallback Requester::onSuccess(std::function<void()> handler) const {
    return onSuccess([handler](json::View) { handler(); });
}

TipsPop* Requester::addLoadingBox(Node& owner, LoadingBoxOwner kind) {
    // A second request shares the box already there: its timeout does not restart, and this
    // requester's special tag stays as it was.
    if (auto* existing = owner.childTagged<TipsPop>(TipsPop::loadingBoxTag)) return existing;
    auto* box = TipsPop::create();
    if (!box) return nullptr;
    box->setTimeout(static_cast<float>(ZR::getInstance()->getTimeoutForConnect()));
    box->setTag(TipsPop::loadingBoxTag);
    setSpecialTag(kind);
    return owner.addChild(box, TipsPop::overlayZ);
}
