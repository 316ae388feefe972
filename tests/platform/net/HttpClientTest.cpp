#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "LocalServer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/Png.h"
#include "platform/io/TestPictures.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/ImageDownloader.h"
#include "platform/ui/UiImage.h"

namespace vel::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Awaits one request in a routine, marking the frame it resumed in.
class Fetcher : public Component {
  public:
    std::shared_ptr<WebRequest> request;
    long resumedIn = -1;
    // The address is taken by value because a routine outlives the call that started it; a
    // reference could dangle once it has been suspended.
    Routine Fetch(std::string url) {
        // Stored before the first wait, so the test can inspect the request as soon as
        // StartRoutine returns.
        request = WebRequest::Get(std::move(url));
        co_await WaitForRequest(request);
        resumedIn = static_cast<long>(Time::Frame());
    }
};

class HttpClientTest : public ::testing::Test {
  protected:
    HttpClientTest() {
        Log::Clear();
        // Failures are expected here and are checked through the log's entries, so they needn't be
        // echoed. The log is shared by the process, hence the echo is switched back on in the
        // destructor.
        Log::SetEcho(false);
        fs::create_directories(content / "promo");
        std::ofstream(content / "promo" / "settings.txt") << "5\n";
        // Lies beside the content folder, not in it. As the file exists, a request for it through
        // "../" must fail on the folder rule and not because nothing was found.
        std::ofstream(content.parent_path() / ("velmora-net-secret-" + std::to_string(::getpid()))) << "x";
        engine.AddService(&client);
    }
    ~HttpClientTest() override {
        // The engine was given a pointer to the client, which is declared last and so destroyed
        // first; it has to be taken out before that happens.
        engine.RemoveService(&client);
        fs::remove_all(content);
        fs::remove(content.parent_path() / ("velmora-net-secret-" + std::to_string(::getpid())));
        Log::SetEcho(true);
    }
    // Steps frames until the request is answered (each frame waits for the transfers: settle).
    void Await(const std::shared_ptr<WebRequest>& r, int frames = 3) {
        for (int i = 0; i < frames && !r->Done(); ++i) engine.Step(1.0 / 60);
        // ASSERT in a helper ends the helper and not the calling test, which goes on to its own
        // checks.
        ASSERT_TRUE(r->Done()) << r->Url();
    }

    // Must stay declared above the client, whose initialiser uses this path; members are
    // initialised in the order of declaration.
    fs::path content = fs::temp_directory_path() / ("velmora-net-" + std::to_string(::getpid()));
    LocalServer server;
    Engine engine;
    // One second in total keeps the stalling cases short, and settling lets Await manage with a
    // few frames.
    HttpClient client{HttpSettings{.connectSeconds = 1, .totalSeconds = 1, .settle = true}, content};
};

TEST_F(HttpClientTest, RoutineResumesInTheFrameTheAnswerArrivesWithTheBody) {
    server.Serve("/settings", " 7 \n");
    auto* f = engine.CreateRoot("f")->AddComponent<Fetcher>();
    f->StartRoutine(f->Fetch(server.Url("/settings")));
    // Starting the routine sends it as far as its wait; the answer is not delivered until a frame
    // is stepped.
    EXPECT_FALSE(f->request->Done());
    engine.Step(1.0 / 60);
    ASSERT_TRUE(f->request->Success()) << f->request->Error();
    // The body arrives as sent, with its spaces and line end untrimmed.
    EXPECT_EQ(f->request->Text(), " 7 \n");
    EXPECT_EQ(f->request->Status(), 200);
    EXPECT_EQ(f->resumedIn, 1);
    EXPECT_EQ(client.InFlight(), 0u);
}

// One row per way a server can fail us: each ends in bounded time as a failure, logged once, with no body.
TEST_F(HttpClientTest, EveryFaultOfTheServerEndsAsABoundedLoggedFailure) {
    const std::string chunk(4096, 'x');
    server.On("/drip", [](LocalServer::Conn& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
        while (c.Send("1") && c.Sleep(1)) {
        }
    });
    server.On("/silent", [](LocalServer::Conn& c) { c.Sleep(30); });
    server.On("/endless", [&](LocalServer::Conn& c) {
        c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        while (c.Send(chunk)) {
        }
    });
    server.On("/declared", [](LocalServer::Conn& c) {
        c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\nabc");
        c.Sleep(30);
    });
    server.On("/loop", [&](LocalServer::Conn& c) { c.Redirect(server.Url("/loop")); });
    server.On("/tofile", [](LocalServer::Conn& c) { c.Redirect("file:///etc/passwd"); });
    server.On("/tocontent", [](LocalServer::Conn& c) { c.Redirect("content:promo/settings.txt"); });
    server.On("/500", [](LocalServer::Conn& c) { c.Answer(500, "oops"); });
    struct Row {
        std::string url;
        std::string why;  // part of the logged reason
    };
    const std::vector<Row> rows = {
        {server.Url("/drip"), "timed out"},
        {server.Url("/silent"), "timed out"},
        {server.Url("/endless"), "larger than 65536 bytes"},
        {server.Url("/declared"), "larger than 65536 bytes"},
        {server.Url("/loop"), "redirect"},
        {server.Url("/tofile"), "file"},
        {server.Url("/tocontent"), "content"},
        {server.Url("/missing"), "answered 404"},
        {server.Url("/500"), "answered 500"},
        {"file:///etc/passwd", "only http and https"},
        {"ftp://127.0.0.1/x", "only http and https"},
        {"content:../velmora-net-secret-" + std::to_string(::getpid()), "inside the content folder"},
        {"content:/etc/passwd", "inside the content folder"},
        {"content:promo/missing.txt", "missing.txt"},
    };
    for (const Row& row : rows) {
        Log::Clear();
        // The silent and dripping servers would hold a request for thirty seconds; "timed out" in
        // the reason shows the client's own limit ended it.
        auto r = WebRequest::Get(row.url);
        Await(r);
        EXPECT_FALSE(r->Success()) << row.url;
        EXPECT_TRUE(r->Text().empty()) << row.url;
        ASSERT_EQ(Log::Entries().size(), 1u) << row.url;
        EXPECT_NE(Log::Entries()[0].text.find(row.why), std::string::npos)
            << row.url << ": " << Log::Entries()[0].text;
    }
    EXPECT_EQ(server.Hits("/loop"), 4);  // the first ask and three redirects
}

TEST_F(HttpClientTest, FollowsUpToThreeRedirectsAndReadsTheContentFolder) {
    server.Serve("/end", "ok");
    // /r1 to /r2 to /r3 to /end makes exactly three redirects, the most that are followed.
    server.On("/r1", [&](LocalServer::Conn& c) { c.Redirect(server.Url("/r2")); });
    server.On("/r2", [&](LocalServer::Conn& c) { c.Redirect(server.Url("/r3")); });
    server.On("/r3", [&](LocalServer::Conn& c) { c.Redirect(server.Url("/end")); });
    auto web = WebRequest::Get(server.Url("/r1"));
    // Started before either is awaited, so both can be answered in the same frames; the second
    // Await then has nothing left to step.
    auto file = WebRequest::Get("content:promo/settings.txt");
    Await(web);
    Await(file);
    EXPECT_EQ(web->Text(), "ok");
    EXPECT_EQ(file->Text(), "5\n") << file->Error();
}

TEST_F(HttpClientTest, ServedFromAnotherServerWhenTheRunNamesOne) {
    server.Serve("/feed/settings.txt", "9");
    // The prefix is swapped and the rest kept, so content:promo/settings.txt is asked for as
    // /feed/settings.txt. The local file holds 5, so an answer of 9 shows that the server was
    // used.
    client.ServeFrom("content:promo/", server.Url("/feed/"));
    auto r = WebRequest::Get("content:promo/settings.txt");
    Await(r);
    EXPECT_EQ(r->Text(), "9");
}

TEST_F(HttpClientTest, WithoutSettlingAFrameDoesNotWaitForASilentServer) {
    HttpClient loose(HttpSettings{.connectSeconds = 1, .totalSeconds = 0.5}, content);
    engine.RemoveService(&client);
    engine.AddService(&loose);
    server.On("/silent", [](LocalServer::Conn& c) { c.Sleep(30); });
    auto r = WebRequest::Get(server.Url("/silent"));
    // A frame that waited for the answer would end with the request timed out, so a request still
    // open after the frame shows the frame did not wait.
    engine.Step(1.0 / 60);
    EXPECT_FALSE(r->Done());
    // The client's 0.5 s limit ends it; the loop's own bound only keeps a broken client from hanging
    // the test.
    const auto start = Clock::now();
    while (!r->Done() && Clock::now() - start < std::chrono::seconds(30)) engine.Step(1.0 / 60);
    EXPECT_TRUE(r->Done());
    EXPECT_FALSE(r->Success());
    engine.RemoveService(&loose);
    engine.AddService(&client);
}

TEST_F(HttpClientTest, ImageDownloaderPutsThePictureInTheControlAndCallsBack) {
    Image red{2, 3, std::vector<uint8_t>(2 * 3 * 4, 0)};
    // Steps one pixel at a time and sets red and alpha, leaving green and blue at zero.
    for (size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(Png::Encode(red, png, error)) << error;
    server.Serve("/red.png", std::string(png.begin(), png.end()));
    server.Serve("/text.png", "<html>not a picture</html>");
    // Small to transfer but declaring 30000 x 30000 pixels, so it must be refused at decoding and
    // not for the size of the download.
    server.Serve("/huge.png", PngHeaderOnly(30000, 30000));
    server.On("/big.png", [](LocalServer::Conn& c) {
        c.Send("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        while (c.Send(std::string(65536, 'p'))) {
        }
    });
    auto* image = engine.CreateRoot("icon")->AddComponent<UiImage>();
    int called = 0;
    Await(ImageDownloader::Start(server.Url("/red.png"), image, [&] { ++called; }));
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->rect.w, 2);
    EXPECT_EQ(image->sprite->rect.h, 3);
    EXPECT_EQ(called, 1);

    // Failures leave the picture there was and call nobody back; each is logged once.
    const auto kept = image->sprite;
    // The first two arrive but can't become pictures, the third does not end by itself, and the
    // last has no handler and gets a 404.
    for (const char* bad : {"/text.png", "/huge.png", "/big.png", "/gone.png"}) {
        Log::Clear();
        Await(ImageDownloader::Start(server.Url(bad), image, [&] { ++called; }));
        EXPECT_EQ(image->sprite, kept) << bad;
        EXPECT_EQ(Log::Entries().size(), 1u) << bad;
    }
    EXPECT_EQ(called, 1);

    // A control gone before the picture came is left alone.
    auto late = ImageDownloader::Start(server.Url("/red.png"), image, [&] { ++called; });
    // The control goes while its request is still pending. The answer must then neither touch it
    // nor run the callback, so the count stays at one.
    engine.DestroyImmediate(image->object());
    Await(late);
    EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace vel::test
