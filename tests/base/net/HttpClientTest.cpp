/*
 * Drives the HTTP client against a local HTTPS server and checks what is sent, how replies are
 * judged and limited, what is logged, and how shutdown behaves. Most tests build a request with
 * make and pass it to exchange, which turns the callback into a future and blocks until the answer
 * arrives. The client is a singleton whose settings last until it is destroyed, which the fixture
 * does after each test. Two tests near the end let child processes exit during transfers, because
 * an exit cannot be observed from inside the process that makes it.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

#include "base/Deployment.h"
#include "base/net/ZRHttpClient.h"
#include "tests/support/Children.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using namespace testing;
using namespace zr::autonetwork;
using enum ZRHttpRequest::Type;
using Request = engine::RefPtr<ZRHttpRequest>;
using Response = engine::RefPtr<ZRHttpResponse>;

class HttpClient : public Test {
protected:
    // Members are initialised before this body runs, so the client already exists here and must
    // look up the CA file later than at its creation.
    HttpClient() { deployment().caFile = server.caFile(); }
    // This keeps time-outs, certificates and cookies from reaching the next test. It runs before
    // the server member is destroyed, so the client goes first.
    ~HttpClient() override { ZRHttpClient::destroyInstance(); }

    Request make(ZRHttpRequest::Type type, const std::string& path) const {
        Request request = new ZRHttpRequest;
        // A new object starts with one reference and the RefPtr adds its own. Dropping the first
        // leaves the RefPtr as sole owner; otherwise the request would never be deleted.
        request->release();
        request->setRequestType(type);
        request->setUrl(server.url(path));
        return request;
    }

    static std::future<Response> responseTo(const Request& request) {
        // The response holds the request, so the callback lets go of the promise once it is kept.
        auto promise = std::make_shared<std::promise<Response>>();
        std::future<Response> future = promise->get_future();
        // The callback gives its promise away and so serves one answer. Sending the same request
        // again needs a new callback, which exchange installs each time.
        request->setResponseCallback([promise](ZRHttpClient*, ZRHttpResponse* response) mutable {
            std::exchange(promise, {})->set_value(response);
        });
        return future;
    }

    Response exchange(const Request& request) {
        // The callback has to be in place before the send, as the worker may answer at once.
        std::future<Response> response = responseTo(request);
        client->send(request);
        return response.get();
    }

    std::string bodyOf(const Request& request) { return std::string(exchange(request)->getBody()); }

    // A transfer that ends without a usable status reports -1, and its error text has to name the
    // cause.
    void expectNoStatus(const Request& request, const std::string& error) {
        const Response response = exchange(request);
        EXPECT_FALSE(response->isSucceed());
        EXPECT_EQ(response->getResponseCode(), -1);
        EXPECT_THAT(response->getErrorText(), HasSubstr(error));
    }

    HttpsServer server;
    ZRHttpClient* client = ZRHttpClient::getInstance();
};

TEST_F(HttpClient, SendsMethodHeadersAndBody) {
    // A body set on a GET or DELETE is not sent, while an empty POST stays a POST.
    const struct {
        ZRHttpRequest::Type type;
        std::string body, method, arrived;
    } cases[] = {{Post, R"({"a":"张"})", "POST", R"({"a":"张"})"},
                 {Post, "", "POST", ""},
                 {Put, "new", "PUT", "new"},
                 {Get, "unsent", "GET", ""},
                 {Delete, "unsent", "DELETE", ""}};
    for (const auto& [type, body, method, arrived] : cases) {
        const Request request = make(type, "echo");
        request->setHeaders({"Content-Type:application/json;charset=UTF-8"});
        request->setBody(body);
        // The echo consists of the request line, the headers, an empty line and the body, so a
        // text ending in two line breaks proves an empty body.
        EXPECT_THAT(bodyOf(request), AllOf(StartsWith(method + " /echo\n"), EndsWith("\n\n" + arrived),
                                           HasSubstr("Content-Type: application/json;charset=UTF-8\n")));
    }
    EXPECT_EQ(bodyOf(make(Get, "gzip")), "unpacked");
}

TEST_F(HttpClient, SucceedsOnlyWithin2xxAndKeepsWhatArrived) {
    for (const long status : {200, 299, 302, 404, 500}) {
        // POST is used because its redirect is not followed, so 302 itself arrives. A GET follows
        // it, as the check after the loop shows.
        const Response response = exchange(make(Post, "status/" + std::to_string(status)));
        EXPECT_EQ(response->isSucceed(), status < 300);
        EXPECT_EQ(response->getResponseCode(), status);
        EXPECT_EQ(response->getBody(), "status");
        EXPECT_THAT(std::string(response->getHeader()), HasSubstr("Content-Length: 6\r\n"));
    }
    EXPECT_THAT(bodyOf(make(Get, "status/302")), StartsWith("GET /echo"));
}

TEST_F(HttpClient, PostsFilesThenMembersAsMultipart) {
    const TempFolder folder;
    const Request request = make(Post, "echo");
    request->setHeaders({"Content-Type:multipart/form-data;charset=UTF-8"});
    request->setForm(true);
    // A file without a path is left out, and so is the null member b below; the empty string e
    // still makes an empty part.
    request->addFormFile("skipped", "");
    request->addFormFile("photo", folder.write("front.jpg", "JPEG"));
    request->setFormDocument(R"({"a":"x","b":null,"c":0.10000000149011612,"d":[1, 2],"e":""})");

    const std::string echo = bodyOf(request);
    // The boundary is chosen anew by the sender, so it is read from the echoed header. The 9 skips
    // the characters of "boundary=".
    const std::size_t boundaryStart = echo.find("boundary=") + 9;
    const std::string boundary = "--" + echo.substr(boundaryStart, echo.find('\n', boundaryStart) - boundaryStart);
    const auto part = [&](const std::string& name, const std::string& content, const std::string& more = "") {
        return boundary + "\r\nContent-Disposition: form-data; name=\"" + name + '"' + more + "\r\n\r\n" + content +
               "\r\n";
    };
    // Matching from the empty line to the end fixes the order of the parts and shows that nothing
    // comes before the photo.
    EXPECT_THAT(echo, EndsWith("\n\n" + part("photo", "JPEG", "; filename=\"front.jpg\"\r\nContent-Type: Image/jpg") +
                               part("a", "x") + part("c", "0.10000000149011612") + part("d", "[1,2]") + part("e", "") +
                               boundary + "--\r\n"));

    // A document that does not parse adds no members but does not stop the files.
    request->setFormDocument("not JSON");
    EXPECT_THAT(bodyOf(request), AllOf(HasSubstr("JPEG"), Not(HasSubstr("name=\"a\""))));
    // A file that cannot be read fails the whole transfer instead of sending an incomplete form.
    request->addFormFile("lost", folder.path("missing.jpg"));
    expectNoStatus(request, "missing.jpg");
}

TEST_F(HttpClient, RefusesAWrongHostNameAndAnUntrustedCertificate) {
    const Request request = make(Get, "echo");
    // The server is the same and its certificate is still signed by the known CA; only the host
    // name differs.
    request->setUrl(server.url("echo", "localhost"));
    expectNoStatus(request, "host name");

    const HttpsServer stranger;
    // The deployment's CA file is still the right one, so the refusal shows that the client's own
    // setting comes first.
    client->setSSLVerification(stranger.caFile());
    expectNoStatus(make(Get, "echo"), "certificate problem");

    client->setSSLVerification("");
    // Having no CA file must not switch the check off: the certificate is refused instead.
    deployment().caFile.clear();
    expectNoStatus(make(Get, "echo"), "certificate problem");
}

TEST_F(HttpClient, ReportsTransfersThatGetNoStatus) {
    expectNoStatus(make(None, "echo"), "Unknown request type");

    const Request unreachable = make(Post, "");
    unreachable->setUrl("https://127.0.0.1:1/");
    expectNoStatus(unreachable, "connect");

    // One second is enough here, since the server never answers this path.
    client->setTimeoutForRead(1);
    expectNoStatus(make(Post, "hang"), "time");
}

TEST_F(HttpClient, EndsAReplyThatIsTooLargeOnceUnpackedAndNeverLeavesHttps) {
    // Both are broken off at the limit, not read to their end: the server could not send the rest of the first, and
    // the second would wait for its time-out.
    expectNoStatus(make(Post, "big/100"), "reply is larger than");
    // The limit of 100 << 20 is the full reply in bytes. A count below it shows that the client
    // hung up before the server had sent everything.
    EXPECT_LT(server.bytesSentAtBig(), 100 << 20);
    expectNoStatus(make(Post, "bomb-then-wait"), "reply is larger than");

    expectNoStatus(make(Get, "to-http/echo"), "Protocol \"http\"");
}

TEST_F(HttpClient, TakesTheMemberListOfTheLargestStudioInOneReply) {
    // 100,000 members in rows of about 390 bytes.
    const Request request = make(Post, "big/40");
    // Without this call the 40 MB reply would pass the default limit of 8 MB.
    request->setMaxReplySize(replies::studio.bytes);
    const Response response = exchange(request);
    EXPECT_TRUE(response->isSucceed());
    EXPECT_EQ(response->getBody().size(), std::size_t{40} << 20);
}

TEST_F(HttpClient, TakesAReplyUpToItsRequestsLimitAndNoByteMore) {
    constexpr std::size_t megabyte = 1 << 20;
    for (const std::size_t limit : {replies::record.bytes, replies::list.bytes, replies::studio.bytes}) {
        for (const std::size_t size : {limit, limit + megabyte}) {
            // The path takes whole megabytes, so the limits have to be multiples of one; a
            // remainder would be cut off and the size sent would be too small.
            const Request request = make(Post, "big/" + std::to_string(size / megabyte));
            request->setMaxReplySize(limit);
            const Response response = exchange(request);
            EXPECT_EQ(response->isSucceed(), size <= limit) << size << " of " << limit;
            // Even a reply that was broken off keeps no more than the limit in its body.
            EXPECT_LE(response->getBody().size(), limit);
        }
    }
    // Unpacked, the bomb passes the smallest limit at once.
    const Request request = make(Post, "bomb");
    request->setMaxReplySize(replies::record.bytes);
    expectNoStatus(request, "The reply is larger than 1 MB");
}

TEST_F(HttpClient, LogsWhyATransferFailed) {
    const struct {
        std::string url, cause;
        int readTimeout = 15;
    } cases[] = {{server.url("big/100"), "the reply passes the limit: The reply is larger than 8 MB"},
                 {server.url("bomb"), "the reply passes the limit"},
                 {server.url("hang"), "time-out: ", 1},
                 {server.url("half"), "connection broken: "},
                 {server.url("echo", "localhost"), "TLS: "},
                 {"https://127.0.0.1:1/", "connection refused: "},
                 {server.url("status/404"), "status 404"}};
    for (const auto& [url, cause, readTimeout] : cases) {
        // The client is shared by the rows, so each sets its time-out again; otherwise the single
        // second for the hanging path would also apply to those after it.
        client->setTimeoutForRead(readTimeout);
        const Request request = make(Post, "");
        request->setUrl(url);
        internal::CaptureStderr();
        exchange(request);
        // The capture ends as soon as the answer is in, so the line has to be logged before the
        // callback runs.
        EXPECT_THAT(internal::GetCapturedStderr(), HasSubstr("HTTP " + url + " failed: " + cause));
    }
    internal::CaptureStderr();
    exchange(make(Post, "echo"));
    EXPECT_EQ(internal::GetCapturedStderr(), "");
}

TEST_F(HttpClient, AnswersInOrderOnOneWorker) {
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        const Request request = make(Get, "echo");
        request->setResponseCallback([&order, i](ZRHttpClient*, ZRHttpResponse*) {
            // The delay gives later answers time to overtake the first if they were handled in
            // parallel.
            if (i == 0) std::this_thread::sleep_for(100ms);
            order.push_back(i);
        });
        client->send(request);
    }
    // Neither a null request nor one without a callback may stop the worker.
    client->send(nullptr);
    client->send(make(Get, "without-callback"));
    // The queue keeps its order, so this answer comes after the five callbacks, and the vector can
    // then be read without a lock.
    exchange(make(Get, "echo"));
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 3, 4));
}

TEST_F(HttpClient, ImmediateRequestPassesABusyWorkerAndReachesItsTarget) {
    struct Target : zr::ZRRef {
        void receive(ZRHttpClient*, ZRHttpResponse* response) { status.set_value(response->getResponseCode()); }
        std::promise<long> status;
    };
    auto* target = new Target;
    // Both the blocked callback and the test wait for this result, which a plain future would
    // allow only once.
    const std::shared_future<long> status = target->status.get_future().share();

    const Request blocking = make(Get, "echo");
    // The worker is held until the immediate request is answered. If that one waited in the same
    // queue, neither would ever finish.
    blocking->setResponseCallback([status](ZRHttpClient*, ZRHttpResponse*) { status.wait(); });
    client->send(blocking);

    const Request request = make(Get, "status/201");
    request->setResponseTarget(target, static_cast<ZRHttpRequest::Selector>(&Target::receive));
    // The request must hold its own reference to the target, since the test gives up its own
    // before sending.
    target->release();
    client->sendImmediate(request);
    EXPECT_EQ(status.get(), 201);
    // Waits until the worker has left the blocking callback and is serving its queue again.
    exchange(make(Get, "echo"));
}

TEST_F(HttpClient, DestroyingRightAfterASendStillAnswersAndReleases) {
    // The first round destroys the instance the fixture's pointer refers to, so each round asks
    // for the current one.
    for (const auto send : {&ZRHttpClient::send, &ZRHttpClient::sendImmediate}) {
        const Request request = make(Get, "echo");
        std::future<Response> response = responseTo(request);
        (ZRHttpClient::getInstance()->*send)(request);
        ZRHttpClient::destroyInstance();
        EXPECT_TRUE(response.get()->isSucceed());
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        // The worker may hold the request briefly after answering, so the count is polled. It must
        // fall to 1, the reference held here; the deadline turns a leak into a failure instead of
        // an endless wait.
        while (request->getReferenceCount() > 1 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        EXPECT_EQ(request->getReferenceCount(), 1);
    }
}

TEST_F(HttpClient, KeepsCookiesOnlyWhenAsked) {
    const WritableFolder folder;
    exchange(make(Get, "cookie"));
    EXPECT_THAT(bodyOf(make(Get, "echo")), Not(HasSubstr("plum")));

    // A null name selects cookieFile.txt in the writable folder.
    client->enableCookies(nullptr);
    exchange(make(Get, "cookie"));
    EXPECT_THAT(bodyOf(make(Get, "echo")), HasSubstr("Cookie: flavour=plum"));
    // The client is still alive here, so the cookies have to be saved after the transfer and not
    // just at shutdown.
    EXPECT_THAT(folder.read("cookieFile.txt"), HasSubstr("flavour\tplum"));
    // Or the store would be written back while the folder is being removed.
    client->enableCookies("");
}

TEST_F(HttpClient, ProcessExitsCleanlyWithRequestsInFlight) {
    // This style starts the test binary afresh for the child, because a plain fork would copy a
    // process whose other threads are gone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto exitWhileBusy = [this] {
        const Request request = make(Post, "hang");
        // No request may be answered during the exit: a callback would abort and spoil the
        // expected code 0.
        request->setResponseCallback([](ZRHttpClient*, ZRHttpResponse*) { std::abort(); });
        client->send(request);
        // The first request occupies the worker and the second stays queued, so the exit meets
        // both states, along with the immediate requests below.
        client->send(request);
        server.waitUntilHanging();
        for (int i = 0; i < 4; ++i) client->sendImmediate(request);
        std::exit(0);
    };
    EXPECT_EXIT(exitWhileBusy(), ExitedWithCode(0), "");
}

// Each child makes the first transfer of its process, as this one makes none, so an exit meets libcurl and the TLS
// library being set up as well as in use. A fault here is a race: each moment is met often enough to catch one that
// strikes 1 run in 20, and the number of the child spreads the exits over the first transfer.
TEST_F(HttpClient, AnExitAtAnyMomentOfTheFirstTransferEndsWithItsCode) {
#if defined(__SANITIZE_THREAD__)
    // The thread checker sleeps for a second at every exit, to find what runs on into it: it sees a few of each.
    constexpr int children = 8;
#else
    // A fault that strikes 1 run in 20 escapes 80 runs with a chance of 0.95 to the 80th power,
    // under 2 percent.
    constexpr int children = 80;
#endif
    constexpr int code = 3;
    const auto sendEcho = [this](ZRHttpRequest::ResponseCallback callback) {
        const Request request = make(Post, "echo");
        request->setResponseCallback(std::move(callback));
        client->send(request);
    };
    std::vector<ExitMoment> cases = exitMomentsOf([&] { sendEcho({}); }, code);
    const std::vector<ExitMoment> theirOwn = {
        {"in its callback",
         [&](int) {
             sendEcho([](ZRHttpClient*, ZRHttpResponse*) { std::exit(code); });
             // The exit comes from the worker's thread, so the main thread must not return first.
             // pause ends at a handled signal, hence the loop.
             for (;;) pause();
         }},
        {"after it",
         [&](int) {
             exchange(make(Post, "echo"));
             std::exit(code);
         }},
    };
    cases.insert(cases.end(), theirOwn.begin(), theirOwn.end());
    for (const auto& [moment, child] : cases) {
        // The endings are tallied by kind, so a single entry holding the full number means that no
        // child crashed, hung or ended with another code.
        EXPECT_THAT(endingsOfSpawned(children, child), ElementsAre(Pair("code " + std::to_string(code), children)))
            << moment;
    }
}

}  // namespace
