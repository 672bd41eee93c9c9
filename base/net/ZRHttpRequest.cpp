#include "base/net/ZRHttpRequest.h"

namespace zr::autonetwork {

void ZRHttpRequest::addFormFile(std::string name, std::string path) {
    formFieldNames_.push_back(std::move(name));
    formFilePaths_.push_back(std::move(path));
}

void ZRHttpRequest::setResponseTarget(ZRRef* target, Selector selector) {
    target_ = target;
    selector_ = selector;
}

void ZRHttpRequest::deliver(ZRHttpClient* client, ZRHttpResponse* response) const {
    if (responseCallback_) {
        responseCallback_(client, response);
    } else if (target_ && selector_) {
        (target_.get()->*selector_)(client, response);
    }
}

}  // namespace zr::autonetwork
