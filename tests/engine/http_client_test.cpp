/*
 * Drives HttpClient over real sockets against an httplib server on loopback, so redirects,
 * time-outs, size limits and certificate checks meet actual traffic. Requests go out from the
 * test's thread, and their answers are collected there by pumping a FrameDispatcher by hand. The
 * Http fixture runs the server on a second thread and lets blocked handlers go before it stops.
 * Transport failures come back as an HttpError inside a response, while an ended owner or a closed
 * client rejects the task with ObjectDisposedError. The TLS test builds its own server, since it
 * needs a certificate.
 */
#include "engine/http/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <thread>

#include "core/errors.h"
#include "core/frame_dispatcher.h"
#include "support/log_capture.h"

namespace orbisk::engine {
namespace {

using namespace std::chrono_literals;

// A port that was free a moment ago and that nobody listens on.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed address leaves the port at 0, which asks the kernel to pick a free one;
  // getsockname() then reads back which one it chose. The socket never listens, so a later connect
  // to that port is refused rather than left hanging.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0) << "no free loopback port";
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

// The test's thread is the main thread; pumping stands in for frames.
class MainThread {
 public:
  MainThread() { dispatcher.BindToCurrentThread(); }
  // Pumps until `done` holds; false on time-out.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 5s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so one that already holds returns true without
    // pumping, even with no time left.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      dispatcher.PumpActionQueue();
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  void Pump(std::chrono::milliseconds duration) {
    PumpUntil([] { return false; }, duration);
  }

  FrameDispatcher dispatcher;
};

class Http : public ::testing::Test {
 protected:
  void SetUp() override {
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nope", "text/plain");
    });
    server.Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/b"); });
    server.Get("/b", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/c", 301); });
    server.Get("/c", [](const httplib::Request&, httplib::Response& res) { res.set_content("done", "text/plain"); });
    server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    server.Get("/tofile",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
    server.Get("/toftp",
               [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
    // Holds its answer until TearDown() sets `released`, or for five seconds at most. Tests use it
    // for a transfer that is surely still running when they time out, end the owner or close the
    // client.
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(slowMutex);
      slowReleased.wait_for(lock, 5s, [this] { return released; });
      res.set_content("late", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(100000, 'x'), "application/octet-stream");
    });
    // Sends the body without announcing its length. The provider is called again with a growing
    // offset: ten chunks of 10000 bytes, then at offset 100000 done() ends the stream. The client
    // can learn the size only by counting what arrives.
    server.Get("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 100000) {
          sink.done();
        } else {
          const std::string chunk(10000, 'y');
          sink.write(chunk.data(), chunk.size());
        }
        return true;
      });
    });
    // Answers with method, content type, ticket and body joined by single spaces, so one string
    // comparison shows what reached the server.
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.method + " " + req.get_header_value("Content-Type") + " " + req.get_header_value("X-Ticket") +
                          " " + req.body,
                      "text/plain");
    };
    server.Post("/echo", echo);
    server.Put("/echo", echo);
    // One request per connection, so that stopping the server waits for no idle connection.
    server.set_keep_alive_max_count(1);
    // Binding happens here and not on the new thread, so `port` is set before a test can call
    // Url().
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
  }

  void TearDown() override {
    {
      // Handlers are released before the server stops, or the join could wait out the five seconds
      // of a blocked /slow. The flag changes under the mutex so that a handler between checking it
      // and going to sleep cannot miss the notification.
      std::lock_guard lock(slowMutex);
      released = true;
    }
    slowReleased.notify_all();
    server.stop();
    thread.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  // Sends and pumps until the answer is in.
  HttpResponse Fetch(HttpRequest request) {
    auto task = client.Send(Lifetime::Eternal(), std::move(request));
    EXPECT_TRUE(main.PumpUntil([&] { return task->Finished(); }));
    // A request that never finished has already failed the expectation above; the empty response
    // spares the caller from asking an unfinished task for its result.
    return task->Finished() ? task->Result() : HttpResponse{};
  }

  LogCapture log;
  MainThread main;
  // Built on the dispatcher inside `main`, so it must be declared after it; members are destroyed
  // in reverse, and the client goes first.
  HttpClient client{main.dispatcher};
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::mutex slowMutex;
  std::condition_variable slowReleased;
  bool released = false;
};

TEST_F(Http, CompletesOnTheMainThreadAfterTheCall) {
  std::optional<HttpResponse> response;
  std::thread::id ranOn;
  auto task = client.Send(Lifetime::Eternal(), HttpRequest::Get(Url("/ok")));
  task->Then(Lifetime::Eternal(), [&](const HttpResponse& r) {
    ranOn = std::this_thread::get_id();
    response = r;
  });
  EXPECT_FALSE(task->Finished());
  ASSERT_TRUE(main.PumpUntil([&] { return response.has_value(); }));
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_TRUE(response->Ok()) << response->Describe();
  EXPECT_EQ(response->Status, 200);
  EXPECT_EQ(response->Body, "hello");
  // httplib sends this header as Content-Type; the lower-case lookup shows that the case of a name
  // does not matter.
  EXPECT_EQ(response->Header("content-type"), "text/plain");
  EXPECT_EQ(response->Describe(), "");
  EXPECT_EQ(client.ActiveRequests(), 0u);

  // Refused at once, and still answered later, never inside the call.
  auto refused = client.Send(Lifetime::Eternal(), HttpRequest::Get("gopher://127.0.0.1/"));
  EXPECT_FALSE(refused->Finished());
  ASSERT_TRUE(main.PumpUntil([&] { return refused->Finished(); }));
  EXPECT_EQ(refused->Result().Error, HttpError::SchemeRefused);

  // An HTTP error status is not a transport error: Error stays None and the body is kept, while
  // Ok() is false and Describe() names the status.
  auto missing = Fetch(HttpRequest::Get(Url("/missing")));
  EXPECT_EQ(missing.Error, HttpError::None);
  EXPECT_EQ(missing.Status, 404);
  EXPECT_FALSE(missing.Ok());
  EXPECT_EQ(missing.Body, "nope");
  EXPECT_EQ(missing.Describe(), "HTTP 404");
}

TEST_F(Http, FollowsRedirectsOnlyWithinBoundsAndWebSchemes) {
  struct Case {
    std::string url;
    HttpError error;
  };
  // /a passes through /b to /c by two redirects with different status codes. The ftp address uses
  // the server's own port, so something does listen there and the refusal must come from the
  // scheme.
  const Case cases[] = {
      {Url("/a"), HttpError::None},
      {Url("/loop"), HttpError::TooManyRedirects},
      {Url("/tofile"), HttpError::SchemeRefused},
      {Url("/toftp"), HttpError::SchemeRefused},
      {"ftp://127.0.0.1:" + std::to_string(port) + "/ok", HttpError::SchemeRefused},
      {"file:///etc/hostname", HttpError::SchemeRefused},
      {"no address at all", HttpError::BadUrl},
  };
  for (const Case& c : cases) {
    auto response = Fetch(HttpRequest::Get(c.url));
    EXPECT_EQ(response.Error, c.error) << c.url << ": " << response.Describe();
    if (c.error == HttpError::None) {
      EXPECT_EQ(response.Body, "done");
      // Url reports where the last redirect led, not what was asked for.
      EXPECT_EQ(response.Url, Url("/c"));
    } else {
      EXPECT_TRUE(response.Body.empty()) << c.url;
    }
  }
}

TEST_F(Http, ConnectFailuresAndTimeOutsAreTransportErrors) {
  const int closedPort = ClosedPort();
  EXPECT_EQ(Fetch(HttpRequest::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/")).Error, HttpError::Connect);

  auto slow = HttpRequest::Get(Url("/slow"));
  // Far below the five seconds that /slow may hold its answer, so finishing within two seconds
  // shows that the client's limit ended the transfer and not the server.
  slow.TotalTimeout = 200ms;
  const auto start = std::chrono::steady_clock::now();
  auto response = Fetch(slow);
  EXPECT_EQ(response.Error, HttpError::Timeout) << response.Describe();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

// /big announces its 100000 bytes in Content-Length, /bigchunked does not, so the limit has to
// hold both up front and while data arrives.
TEST_F(Http, RefusesBodiesOverTheLimitWhetherAnnouncedOrNot) {
  for (const std::string path : {"/big", "/bigchunked"}) {
    auto request = HttpRequest::Get(Url(path));
    request.MaxResponseBytes = 10000;
    auto refused = Fetch(request);
    EXPECT_EQ(refused.Error, HttpError::TooLarge) << path << ": " << refused.Describe();
    EXPECT_TRUE(refused.Body.empty());
    // Exactly the size of the body: the limit is inclusive.
    request.MaxResponseBytes = 100000;
    EXPECT_EQ(Fetch(request).Body.size(), 100000u) << path;
  }
}

TEST_F(Http, ReportsProgressBeforeItCompletes) {
  std::vector<HttpProgress> reports;
  // Declared before Send() because the progress callback captures it by reference. It is still
  // null until Send() returns, so the callback relies on progress being reported from a later pump
  // and not from inside the call.
  std::shared_ptr<IPromiseTask<HttpResponse>> task;
  task = client.Send(Lifetime::Eternal(), HttpRequest::Get(Url("/big")), [&](const HttpProgress& p) {
    EXPECT_FALSE(task->Finished());
    reports.push_back(p);
  });
  ASSERT_TRUE(main.PumpUntil([&] { return task->Finished(); }));
  EXPECT_TRUE(task->Result().Ok());
  ASSERT_FALSE(reports.empty());
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_GE(reports[i].Received, reports[i - 1].Received);
  EXPECT_EQ(reports.back().Received, 100000);
  EXPECT_EQ(reports.back().Total, 100000);
}

TEST_F(Http, SendsBodiesAndHeaders) {
  auto post = HttpRequest::Post(Url("/echo"), R"({"id":0})", "application/json");
  post.Headers.emplace_back("X-Ticket", "7");
  EXPECT_EQ(Fetch(post).Body, R"(POST application/json 7 {"id":0})");
  post.Method = HttpMethod::Put;
  EXPECT_EQ(Fetch(post).Body, R"(PUT application/json 7 {"id":0})");

  // A line break in a value or name, an empty name and a colon in a name would each corrupt the
  // header block. Send() throws for them on the spot, unlike a bad address, which is answered
  // through the task.
  for (const auto& header : std::vector<std::pair<std::string, std::string>>{
           {"X-Ticket", "7\r\nX-Admin: 1"}, {"X-Ticket\n", "7"}, {"", "7"}, {"X:Y", "7"}}) {
    auto bad = HttpRequest::Get(Url("/ok"));
    bad.Headers.push_back(header);
    EXPECT_THROW(client.Send(Lifetime::Eternal(), bad), ArgumentError);
  }
  EXPECT_EQ(client.ActiveRequests(), 0u);
}

// Only ObjectDisposedError counts as a rejection; another exception escapes and fails the test,
// and a normal result gives false.
bool RejectedAsDisposed(const HttpClient::Task& task) {
  try {
    task->Result();
  } catch (const ObjectDisposedError&) {
    return true;
  }
  return false;
}

TEST_F(Http, AnEndedOwnerAbortsTheTransferAndRejectsTheTask) {
  auto owner = Lifetimes::Define(Lifetime::Eternal());
  bool progressed = false;
  auto task =
      client.Send(owner.Lifetime(), HttpRequest::Get(Url("/slow")), [&](const HttpProgress&) { progressed = true; });
  // Gives the request time to get under way, so that ending the owner interrupts a running
  // transfer.
  std::this_thread::sleep_for(50ms);
  owner.Terminate();
  // Aborted long before the server would answer.
  EXPECT_TRUE(main.PumpUntil([&] { return task->Finished() && client.ActiveRequests() == 0; }, 1s));
  EXPECT_TRUE(RejectedAsDisposed(task));
  EXPECT_FALSE(progressed);

  // With an owner that has already ended, nothing is started, and the task is rejected without a
  // single pump.
  auto late = client.Send(owner.Lifetime(), HttpRequest::Get(Url("/ok")));
  EXPECT_EQ(client.ActiveRequests(), 0u);
  EXPECT_TRUE(RejectedAsDisposed(late));
}

TEST_F(Http, ClosingTheClientRejectsWhatItHadNotFinished) {
  HttpClient::Task task;
  {
    // The inner scope destroys the client in mid-transfer, while the task and the dispatcher live
    // on to carry the rejection.
    HttpClient shortLived(main.dispatcher);
    task = shortLived.Send(Lifetime::Eternal(), HttpRequest::Get(Url("/slow")));
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(main.PumpUntil([&] { return task->Finished(); }, 1s));
  EXPECT_TRUE(RejectedAsDisposed(task));
}

// A server whose certificate nobody vouches for: the client must not talk to it.
TEST(HttpTls, RefusesAnUntrustedCertificate) {
  LogCapture log;
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // X.509 counts versions from zero, so 2 means version 3.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from now for an hour, so the dates give no reason to refuse it.
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same and the certificate is signed with its own key: it is
  // self-signed, with no authority behind it.
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  httplib::SSLServer server(cert, key);
  // The server's TLS context holds its own references by now, so the local ones can go.
  X509_free(cert);
  EVP_PKEY_free(key);
  ASSERT_TRUE(server.is_valid());
  server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });

  MainThread main;
  HttpClient client(main.dispatcher);
  auto task = client.Send(Lifetime::Eternal(), HttpRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/ok"));
  // Only an expectation, because an assertion would return here with the server thread still
  // joinable, and destroying such a std::thread ends the program. The assertion on the same
  // condition waits until after the join.
  EXPECT_TRUE(main.PumpUntil([&] { return task->Finished(); }));
  server.stop();
  thread.join();
  ASSERT_TRUE(task->Finished());
  const auto response = task->Result();
  EXPECT_EQ(response.Error, HttpError::Tls) << response.Describe();
  EXPECT_NE(response.ErrorText.find("certificate"), std::string::npos) << response.ErrorText;
  EXPECT_TRUE(response.Body.empty());
}

}  // namespace
}  // namespace orbisk::engine
