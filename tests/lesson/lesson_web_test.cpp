// Web lessons: which addresses may be fetched, the cache, and the prefetch
// walk that holds a segment until its files are fetched. A file: location
// stands for the web, and https: is served by a local server of the test's
// own; nothing here reaches the network.
#include "lesson/lesson_web.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "build_paths.h"
#include "exec/fixed_text.h"
#include "exec/whole_file.h"
#include "lesson/lesson_file.h"
#include "lesson/lesson_heap.h"
#include "lesson/lesson_hotspot.h"
#include "lesson/lesson_paths.h"
#include "lesson/lesson_player.h"
#include "lesson/lesson_prefetch.h"
#include "lesson/lesson_test_files.h"
#include "platform/web_fetch.h"
#include "support/test_gui.h"

namespace {

TEST(LessonWebAddresses, OnlyFilesBelowTheLocationAreFetched) {
  struct Case {
    const char* address;
    bool inside;
  } const cases[] = {
      {"https://h.example/l/a.bmp", true},
      {"https://H.EXAMPLE/l/sub/a.bmp", true},
      {"https://h.example/l", false},           // the location itself
      {"https://h.example/lx/a.bmp", false},    // a sibling sharing its start
      {"https://h.example/l/../x.bmp", false},  // climbing out
      {"https://h.example/l/%2E%2E/x.bmp", false},
      {"https://h.example/l/a.bmp?x=1", false},
      {"https://other.example/l/a.bmp", false},
      {"http://h.example/l/a.bmp", false},  // another scheme
      {"/h.example/l/a.bmp", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LessonWebInside(c.address, "https://h.example/l/"), c.inside) << c.address;
  // The scheme is recognised in capitals too, while an absolute path without a scheme is a local
  // folder.
  EXPECT_TRUE(LessonIsWebLocation("FILE:///srv/lessons"));
  EXPECT_FALSE(LessonIsWebLocation("/srv/lessons"));
}

TEST(LessonWebAddresses, CacheNamesAreHashesWithTheFileNamesOwnExtension) {
  // The name is 16 characters of hash followed by the extension, dot included and put in lower
  // case, so ".BMP" gives 16 + 4 = 20 characters.
  const std::string a = LessonWebCacheName("https://h/l/pic.BMP");
  EXPECT_EQ(a.size(), 16u + 4u);
  EXPECT_EQ(a.substr(16), ".bmp");
  EXPECT_NE(LessonWebCacheName("https://h/l/other.bmp"), a);
  // These keep the bare 16 characters: in the first the dot belongs to the folder "l.d" and not to
  // the file, in the second the extension holds a semicolon, and in the third it is ten letters
  // long.
  for (const char* odd : {"https://h/l.d/pic", "https://h/l/x.sh;rm", "https://h/l/x.toolongext"})
    EXPECT_EQ(LessonWebCacheName(odd).size(), 16u) << odd;
}

// Sets the engine up for a web lesson whose location is a folder of the test's own. The tests
// drive the two halves by hand: player_.Step() holds a segment until the walk has fetched its
// files, and prefetch_.Pass() does that fetching.
class LessonWeb : public LessonTest {
 protected:
  LessonWeb() {
    std::filesystem::create_directories(Path("site/lessons"));
    // Set directly, so that a test can run passes on its own thread without Check() starting
    // another one.
    QLPE_Engine.webLesson = true;
    QLPE_Engine.webBase = Url("");
  }
  ~LessonWeb() override { player_.EndLesson(); }
  // An empty name gives the location itself with its closing slash, which is how webBase and
  // Check() get it.
  std::string Url(const std::string& name) const { return "file://" + Path("site/lessons") + "/" + name; }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path("site/lessons/" + name), std::ios::binary) << bytes;
  }
  // Passes of the walk until the run has fetched its current segment (at most 20).
  int PassesUntilFetched() {
    // Returns the number of passes it took, or -1 when the bound is reached, so callers ask for a
    // result above 0. The bound turns a walk that makes no progress into a failed test and not an
    // endless loop.
    for (int n = 1; n <= 20; ++n) {
      prefetch_.Pass();
      const LessonRun* run = player_.CurrentRun();
      // There may be no run yet, hence the null check. The walk can be ahead of the run, so a
      // fetched number beyond the current segment counts as well.
      if (run && run->prefetchedSegment >= run->segmentNumber) return n;
    }
    return -1;
  }

  LessonPlayer player_;
  std::mutex lock_;
  // Holds the addresses of the player and the lock, so it is declared after them: members are
  // destroyed in reverse order, and the walk is gone before what it points to.
  LessonPrefetch prefetch_{&player_, &lock_};
};

TEST_F(LessonWeb, AFetchedFileLandsInTheCacheWithoutRunRightsAndOthersAreRefused) {
  Put("pic.bmp", "BMpicture");
  std::string error;
  const std::string local = LessonWebFetch(Url("pic.bmp"), &error);
  ASSERT_FALSE(local.empty()) << error;
  EXPECT_EQ(std::filesystem::path(local).parent_path(), std::filesystem::path(Path("scratch/webcache")));
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(local, &bytes, 100), WholeFileResult::kOk);
  EXPECT_EQ(bytes, "BMpicture");
  // The low nine bits are the permissions, and 0600 is reading and writing for the owner alone,
  // with no run bit for anyone.
  struct stat st {};
  ASSERT_EQ(::stat(local.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // The first three lie outside the location: one climbs out, one is on another host, and one is a
  // path elsewhere in the test's directory. The fourth is inside but does not exist. A refused
  // address and a failed fetch look alike to the caller: an empty path and a text in error.
  for (const std::string& refused : {Url("../x.bmp"), std::string("https://elsewhere.example/pic.bmp"),
                                     "file://" + Path("scratch/pic.bmp"), Url("missing.bmp")}) {
    EXPECT_TRUE(LessonWebFetch(refused, &error).empty()) << refused;
    EXPECT_FALSE(error.empty()) << refused;
  }
  // A body over the limit leaves nothing behind.
  Put("big.bmp", std::string(64, 'x'));
  const std::string big = Path("scratch/big.bmp");
  // Calls the fetch below LessonWebFetch, so that the test can choose the target file and a limit
  // of 10 bytes for the 64-byte body.
  EXPECT_FALSE(PlatformFetchUrl(Url("big.bmp"), big, 10, 1000, &error));
  EXPECT_FALSE(std::filesystem::exists(big));
  // A pipe or a folder in the lesson location is refused at once, not waited on.
  ASSERT_EQ(::mkfifo(Path("site/lessons/pipe.bmp").c_str(), 0600), 0);
  std::filesystem::create_directories(Path("site/lessons/dir.bmp"));
  // Opening a pipe for reading normally blocks until somebody writes to it. The exact error text
  // shows that the kind of file was looked at, and that the fetch did not merely run out of time.
  for (const char* name : {"pipe.bmp", "dir.bmp"}) {
    EXPECT_FALSE(PlatformFetchUrl(Url(name), Path("scratch/") + name, 100, 1000, &error)) << name;
    EXPECT_EQ(error, "not a regular file") << name;
  }
}

TEST_F(LessonWeb, AHotspotsGraphicIsFetchedWheneverItIsShown) {
  QLPE_Event* hotspot = QLPE_EventAlloc(kKindHotspot);
  QLPE_Event* graphic = QLPE_EventAlloc(kKindGraphics);
  QLPE_Part(hotspot)->hotspot.graphics = LessonRef(graphic);
  // The graphic bit among the other indicators still shows the graphic.
  const struct {
    int32_t indicators;
    bool fetched;
  } cases[] = {{4, true}, {5, true}, {6, true}, {7, true}, {0, false}, {3, false}};
  // The graphic is shown when the bit of value 4 is set: 6 is 4 + 2 and fetches it, 3 is 2 + 1 and
  // does not.
  for (const auto& c : cases) {
    QLPE_Part(hotspot)->hotspot.highlightType = c.indicators;
    const std::vector<LessonWebField> fields = LessonWebFields(hotspot);
    const bool fetched = fields.size() == 1 && fields[0].name == QLPE_Part(graphic)->graphics.file;
    EXPECT_EQ(fetched, c.fetched) << "indicators " << c.indicators;
    // The count is checked apart from the name because fetched is also false for two or more
    // fields. Two fields with indicators 0 would pass the line above and fail here.
    EXPECT_EQ(fields.size(), c.fetched ? 1u : 0u) << "indicators " << c.indicators;
  }
  QLPE_EventFree(hotspot);
}

TEST_F(LessonWeb, ALocalLessonFolderStartsNoThread) {
  // The fixture has set the flag, so it is cleared first; the last expectation then shows that
  // Check() did not set it for a local folder.
  QLPE_Engine.webLesson = false;
  prefetch_.Check(Path("les"));
  EXPECT_FALSE(prefetch_.ThreadStarted());
  EXPECT_FALSE(QLPE_Engine.webLesson);
}

TEST_F(LessonWeb, ASegmentWaitsForItsFilesAndAJumpedToLessonIsWalkedAfresh) {
  Put("pic.bmp", "BMone");
  Put("pic2.bmp", "BMtwo");
  // The lesson jumped to, in the web location, naming a picture beside it.
  QLPE_Lesson b{};
  // This lesson is written to disk and freed, so the jump below has to load it through its file:
  // address. The picture is named by its disk path, and once the lesson is read from the web
  // location that name comes out as an address there.
  NewLesson(&b, "site/lessons/b.lpn");
  QLPE_Event* text = QLPE_EventAlloc(kKindText);
  TextCopy(QLPE_Part(text)->text.backBitmap, Path("site/lessons/pic2.bmp"));
  QLPE_SegmentAppendEvent(LessonPtr(b.firstSegment), text);
  ASSERT_EQ(QLPE_LessonSave(&b), 1);
  QLPE_LessonFree(&b);

  QLPE_Lesson a{};
  NewLesson(&a, "les/a.lpn");
  // The lesson stays in memory, but its file name is made a web address, as if it had been loaded
  // from the location.
  TextCopy(a.fileName, Url("a.lpn"));
  QLPE_Segment* s = LessonPtr(a.firstSegment);
  QLPE_Event* first = QLPE_EventAlloc(kKindText);
  TextCopy(QLPE_Part(first)->text.backBitmap, Url("pic.bmp"));
  QLPE_SegmentAppendEvent(s, first);
  QLPE_Event* jump = QLPE_EventAlloc(kKindJump);
  TextCopy(QLPE_Part(jump)->jump.fname, Url("b.lpn"));
  QLPE_SegmentAppendEvent(s, jump);
  ASSERT_TRUE(player_.StartLesson(&a));

  // The first step finds the segment not fetched yet, so it raises the downloading flag and leaves
  // the segment unstarted. Stepping alone would not get past this; a pass of the walk has to come
  // between.
  player_.Step();
  EXPECT_EQ(player_.block.downloading, 1);
  EXPECT_FALSE(player_.CurrentRun()->started);
  ASSERT_GT(PassesUntilFetched(), 0);
  // The walk writes the cached file's path into the event's own field, so the event is played from
  // the local copy.
  EXPECT_EQ(std::string(QLPE_Part(first)->text.backBitmap),
            Path("scratch/webcache/") + LessonWebCacheName(Url("pic.bmp")));
  // The lesson a jump names keeps its address: its own names are read against it.
  EXPECT_EQ(std::string(QLPE_Part(jump)->jump.fname), Url("b.lpn"));
  player_.Step();
  EXPECT_EQ(player_.block.downloading, 0);
  EXPECT_TRUE(player_.CurrentRun()->started);

  // The run of a lesson that was jumped to has a caller, and the first lesson's run has none. Six
  // steps are allowed for reaching the jump.
  for (int n = 0; n < 6 && player_.CurrentRun() && player_.CurrentRun()->caller == nullptr; ++n)
    player_.Step();
  ASSERT_TRUE(player_.CurrentRun() && player_.CurrentRun()->caller)
      << ::testing::PrintToString(messages_.Texts());
  // The new lesson has not been walked yet, so its picture still has its web address.
  QLPE_Event* inB = player_.CurrentRun()->event;
  ASSERT_NE(inB, nullptr);
  EXPECT_EQ(std::string(QLPE_Part(inB)->text.backBitmap), Url("pic2.bmp"));
  player_.Step();
  // What was fetched for the calling lesson does not count for this one: its first segment waits
  // in its turn, although the caller's was already released.
  EXPECT_EQ(player_.block.downloading, 1);
  ASSERT_GT(PassesUntilFetched(), 0);
  EXPECT_EQ(std::string(QLPE_Part(inB)->text.backBitmap),
            Path("scratch/webcache/") + LessonWebCacheName(Url("pic2.bmp")));
  EXPECT_TRUE(messages_.Texts().empty());
}

TEST_F(LessonWeb, TheThreadFetchesAheadOfTheFramesAndEndsWhenAsked) {
  // Cleared so that Check() itself has to recognise the web location and start the thread.
  QLPE_Engine.webLesson = false;
  Put("pic.bmp", "BMone");
  QLPE_Lesson a{};
  NewLesson(&a, "les/a.lpn");
  TextCopy(a.fileName, Url("a.lpn"));
  QLPE_Event* first = QLPE_EventAlloc(kKindText);
  TextCopy(QLPE_Part(first)->text.backBitmap, Url("pic.bmp"));
  QLPE_SegmentAppendEvent(LessonPtr(a.firstSegment), first);
  QLPE_Event* hold = QLPE_EventAlloc(kKindPause);
  // About 28 hours, so the lesson is still running however many frames the loop below takes, and
  // CurrentRun() can be used there without a null check.
  QLPE_Part(hold)->pause.milliseconds = 100000000;
  QLPE_SegmentAppendEvent(LessonPtr(a.firstSegment), hold);
  {
    // The lock is held over both calls, so the new thread cannot look at the player while the
    // lesson is being started.
    std::lock_guard<std::mutex> frame(lock_);
    ASSERT_TRUE(player_.StartLesson(&a));
    prefetch_.Check(Url(""));
  }
  ASSERT_TRUE(prefetch_.ThreadStarted());
  bool started = false;
  // Waits for about five seconds at least, 500 turns of 10 ms, before giving up. The lock is
  // released before each sleep, which gives the thread its chance to work on the player.
  for (int n = 0; n < 500 && !started; ++n) {
    {
      std::lock_guard<std::mutex> frame(lock_);
      player_.Step();
      started = player_.CurrentRun()->started;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(started);
  // Called without holding the lock. The event's field is read only after the thread has ended, so
  // that read needs no lock either.
  prefetch_.Stop();
  EXPECT_FALSE(prefetch_.ThreadStarted());
  EXPECT_EQ(std::string(QLPE_Part(first)->text.backBitmap),
            Path("scratch/webcache/") + LessonWebCacheName(Url("pic.bmp")));
}

}  // namespace

namespace {

// A file that cannot be read is recorded as a failure, but the function still returns, since the
// ASSERT macros cannot be used in a function that returns a value.
std::string Fixture(const std::string& name) {
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(std::string(TARVEN_FIXTURES) + "/" + name, &bytes), WholeFileResult::kOk) << name;
  return bytes;
}

// An https: server on 127.0.0.1 with the fixtures' self-signed certificate,
// serving bodies by path (others: 404). It lives on the test's thread: the
// fetch's own event loop drives it.
class LocalHttpsServer {
 public:
  // The certificate and its key are set before listening, so the first connection already has
  // them. The key is read as an elliptic curve key, so a fixture of another type would not load.
  // Port 0 lets the system pick a free port, which Base() asks for afterwards.
  LocalHttpsServer() {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(QByteArray::fromStdString(Fixture("tls/local-server.pem"))));
    tls.setPrivateKey(QSslKey(QByteArray::fromStdString(Fixture("tls/local-server.key")), QSsl::Ec));
    m_server.setSslConfiguration(tls);
    QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, [this] { Accept(); });
    m_listening = m_server.listen(QHostAddress::LocalHost, 0);
  }
  bool Listening() const { return m_listening; }
  std::string Base() const { return "https://127.0.0.1:" + std::to_string(m_server.serverPort()); }
  // Keyed by the path as it stands in the request, with its leading slash, such as
  // "/lessons/pic.bmp".
  std::map<std::string, std::string> bodies;
  // Counts answered requests, 404 answers included, and not connections.
  int served = 0;

 private:
  void Accept() {
    // Takes every waiting connection, because several may have queued up by the time the signal is
    // handled.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // A request can arrive in pieces, so the bytes are collected per socket and nothing is
        // answered before the blank line that ends the headers.
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) return;
        // "GET /lessons/pic.bmp HTTP/1.1" split at the spaces has the path as item 1. With no such
        // item, value() gives an empty path, which ends as a 404.
        const std::string path = request.split(' ').value(1).toStdString();
        const auto body = bodies.find(path);
        const std::string content = body == bodies.end() ? "not here" : body->second;
        const std::string head = body == bodies.end() ? "404 Not Found" : "200 OK";
        socket->write(QByteArray::fromStdString("HTTP/1.1 " + head +
                                                "\r\nContent-Length: " + std::to_string(content.size()) +
                                                "\r\nConnection: close\r\n\r\n" + content));
        // Qt sends what is still waiting to be written before it closes the connection, so the
        // answer is not cut off.
        socket->disconnectFromHost();
        ++served;
      });
    }
  }
  QSslServer m_server;
  std::map<QTcpSocket*, QByteArray> m_requests;
  bool m_listening = false;
};

class LessonWebHttps : public LessonTest {
 protected:
  LessonWebHttps() { EXPECT_TRUE(TestGui()); }
  ~LessonWebHttps() override {
    // The trusted certificates and the engine's settings outlive the fixture. A certificate left
    // trusted would let the first fetch below succeed on a repeated run, where a refusal is
    // expected.
    PlatformFetchTrustCertificates("");
    QLPE_Engine.webLesson = false;
    QLPE_Engine.webBase.clear();
  }
};

TEST_F(LessonWebHttps, FilesComeOverHttpsOnlyFromAServerWhoseCertificateIsTrusted) {
  LocalHttpsServer server;
  ASSERT_TRUE(server.Listening());
  server.bodies["/lessons/pic.bmp"] = "BMpicture";
  server.bodies["/lessons/big.bmp"] = std::string(64, 'x');
  QLPE_Engine.webLesson = true;
  // No closing slash here, unlike the file: fixture's base, so the addresses add their own.
  QLPE_Engine.webBase = server.Base() + "/lessons";
  const std::string address = QLPE_Engine.webBase + "/pic.bmp";

  // Certificates are checked: one no authority signed is refused.
  std::string error;
  EXPECT_TRUE(LessonWebFetch(address, &error).empty());
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(Path("scratch/webcache/" + LessonWebCacheName(address))));
  // The connection fails while the certificate is being checked, before any request is sent, so
  // the server has answered nothing.
  EXPECT_EQ(server.served, 0);

  // Trusted through the fetch's own list, it is fetched into the cache.
  ASSERT_TRUE(PlatformFetchTrustCertificates(Fixture("tls/local-server.pem")));
  const std::string local = LessonWebFetch(address, &error);
  ASSERT_FALSE(local.empty()) << error;
  std::string bytes;
  ASSERT_EQ(ReadWholeFile(local, &bytes, 100), WholeFileResult::kOk);
  EXPECT_EQ(bytes, "BMpicture");
  EXPECT_EQ(server.served, 1);

  // A missing file and a body over the limit leave nothing behind.
  EXPECT_TRUE(LessonWebFetch(QLPE_Engine.webBase + "/missing.bmp", &error).empty());
  EXPECT_FALSE(error.empty());
  const std::string big = Path("scratch/big.bmp");
  EXPECT_FALSE(PlatformFetchUrl(QLPE_Engine.webBase + "/big.bmp", big, 10, 5000, &error));
  // The text tells this refusal from a timeout or a missing file, which would also return false.
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(big));
  EXPECT_FALSE(PlatformFetchTrustCertificates("no certificate here"));
}

}  // namespace
