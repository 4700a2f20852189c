#include "siblings/reader/ReaderFixture.h"
#include "support/ZVTestServer.h"
#include "system/log/ZVElapsedTime.h"

#include <gmock/gmock.h>

#include <chrono>
#include <dlfcn.h>
#include <functional>
#include <thread>

namespace
{
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

ZVTestAnswer Answer(const std::string& body, int status = 200)
{
    ZVTestAnswer answer;
    answer.Status = status;
    answer.Body = body;
    return answer;
}

ZVTestAnswer Redirect(int status, const std::string& location)
{
    ZVTestAnswer answer = Answer("moved", status);
    answer.Headers = {"Location: " + location};
    return answer;
}

class CInternetReaderTest : public ReaderTest
{
protected:
    void SetUp() override
    {
        if (dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL) == nullptr)
            GTEST_SKIP() << "libcurl.so.4 is not installed";
    }

    // A reader that gives up after 5 seconds, so that a fault does not block the tests.
    ReaderPointer Make(const std::string& target, const wchar_t* headers = L"")
    {
        return MakeFor(m_server.GetURL(target), headers);
    }
    static ReaderPointer MakeFor(const ZVString& address, const wchar_t* headers = L"")
    {
        ReaderPointer reader(CreateGenericReaderDLL(address));
        reader->SetTimeout(5000);
        reader->SetHeaders(headers);
        return reader;
    }
    ZVTestRequest LastRequest() const { return m_server.GetRequests().back(); }

    ZVTestServer m_server;
    const std::string m_body = MakeBytes(700000);
};

TEST_F(CInternetReaderTest, ReadsAnAnswerAndTellsOfIt)
{
    ZVTestAnswer answer = Answer(m_body);
    answer.Headers = {"Last-Modified: Mon, 01 Jan 2024 00:00:00 GMT", "Content-Encoding: gzip"};
    m_server.SetAnswer("/a%20b", answer);
    const ReaderPointer reader = Make("/a b", L"Accept-Encoding: gzip|X-One: 1\r\nX-Two: 2");
    EXPECT_EQ(reader->GetSize(), -1);
    EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "");
    ASSERT_TRUE(reader->Open()) << TakeLog();
    EXPECT_TRUE(reader->IsOpen());
    EXPECT_EQ(reader->GetSize(), 700000);
    EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "200");
    EXPECT_EQ(GetInfo(*reader, L"Location"), "");
    EXPECT_EQ(GetInfo(*reader, L"ContentEncoding"), "gzip");
    EXPECT_EQ(GetInfo(*reader, L"Unknown"), "");
    EXPECT_EQ(GetInfo(*reader, L"AllHeaders"), "Content-Length: 700000\r\nLast-Modified: Mon, 01 Jan 2024 00:00:00 GMT\r\n"
                                               "Content-Encoding: gzip\r\n");
    EXPECT_EQ(ReadBytes(*reader, 3), m_body.substr(0, 3));
    EXPECT_EQ(reader->GetPosition(), 3);
    EXPECT_EQ(ReadBytes(*reader, 0x10000), m_body.substr(3, 0x10000)) << "a read is filled";
    EXPECT_EQ(ReadAll(*reader), m_body.substr(3 + 0x10000)) << "the body is not inflated";
    EXPECT_FALSE(reader->HasFailed());
    EXPECT_EQ(reader->GetPosition(), 700000);

    const ZVTestRequest request = LastRequest();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.GetHeader("X-One"), "1");
    EXPECT_EQ(request.GetHeader("X-Two"), "2");
    EXPECT_EQ(request.GetHeader("Accept-Encoding"), "gzip");
    EXPECT_EQ(request.GetHeader("Cache-Control"), "no-cache");
    EXPECT_FALSE(request.HasHeader("Range"));
    EXPECT_TRUE(reader->Open()) << "it can be opened anew";
    EXPECT_EQ(ReadAll(*reader), m_body);
    EXPECT_EQ(m_server.GetRequests().size(), 2u);
}

TEST_F(CInternetReaderTest, ReadsBodiesOfEveryFraming)
{
    ZVTestAnswer chunked = Answer(m_body);
    chunked.IsChunked = true;
    ZVTestAnswer closed = Answer(m_body);
    closed.HidesLength = true;
    ZVTestAnswer slow = Answer(m_body.substr(0, 5000));
    slow.StallAfter = 1234;
    slow.StallMilliseconds = 100;
    ZVTestAnswer none = Answer("", 204);
    for (const ZVTestAnswer& answer : {chunked, closed, slow, none, Answer("")})
    {
        m_server.SetAnswer("/a", answer);
        const ReaderPointer reader = Make("/a");
        ASSERT_TRUE(reader->Open()) << TakeLog();
        EXPECT_EQ(reader->GetSize() == -1, answer.IsChunked || answer.HidesLength || answer.Status == 204);
        EXPECT_EQ(ReadAll(*reader), answer.Body);
        EXPECT_FALSE(reader->HasFailed());
    }
}

TEST_F(CInternetReaderTest, ACutBodyIsAFailure)
{
    for (const bool isChunked : {false, true})
        for (const int64_t cut : {0, 1000, 40000})
        {
            ZVTestAnswer answer = Answer(m_body.substr(0, 50000));
            answer.IsChunked = isChunked;
            answer.CutAfter = cut;
            m_server.SetAnswer("/cut", answer);
            const ReaderPointer reader = Make("/cut");
            ASSERT_TRUE(reader->Open()) << TakeLog();
            EXPECT_EQ(ReadBytes(*reader, 60000), m_body.substr(0, static_cast<size_t>(cut)));
            EXPECT_TRUE(reader->HasFailed());
            EXPECT_EQ(ReadBytes(*reader, 1), "") << "it does not go on behind a hole";
            EXPECT_TRUE(reader->HasFailed());
            EXPECT_TRUE(reader->IsOpen());
            EXPECT_THAT(TakeLog(), HasSubstr("64|CTransfer|http://127.0.0.1:"));
        }
}

TEST_F(CInternetReaderTest, HoldsNoMoreThanItIsAskedFor)
{
    ZVTestAnswer answer = Answer(std::string(size_t(64) << 20, 'x'));
    answer.HidesLength = true;
    m_server.SetAnswer("/large", answer);
    const ReaderPointer reader = Make("/large");
    ASSERT_TRUE(reader->Open());
    EXPECT_EQ(ReadBytes(*reader, 100000).size(), 100000u);
    int64_t sent = -1;
    while (sent != m_server.GetSentBodyBytes())
    {
        sent = m_server.GetSentBodyBytes();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_LT(sent, 32 << 20) << "the rest waits at the server, but for what the system's own buffers take";
    EXPECT_EQ(ReadBytes(*reader, 100000).size(), 100000u);
}

TEST_F(CInternetReaderTest, JudgesTheStatus)
{
    const struct
    {
        int Status;
        bool IsRead;
        bool IsReadOnError;
    } rows[] = {
        {200, true,  true },
        {206, true,  true },
        {300, false, false},
        {304, false, false},
        {404, false, true },
        {416, false, true },
        {500, false, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.Status);
        m_server.SetAnswer("/s", Answer("text", row.Status));
        const ReaderPointer reader = Make("/s");
        EXPECT_EQ(reader->Open(), row.IsRead);
        EXPECT_EQ(reader->HasFailed(), !row.IsRead);
        EXPECT_EQ(GetInfo(*reader, L"StatusCode"), std::to_string(row.Status));
        const ReaderPointer lenient = Make("/s", L"SUCCEED_ON_ERROR: 1");
        ASSERT_EQ(lenient->Open(), row.IsReadOnError);
        EXPECT_EQ(ReadAll(*lenient), row.IsReadOnError ? "text" : "");
    }
}

TEST_F(CInternetReaderTest, SendsTheMethodAndTheBody)
{
    const std::string large = MakeBytes(3000000);
    m_server.SetAnswer("/m", Answer("answer"));
    const struct
    {
        const wchar_t* Headers;
        std::string Body;
        const char* Method;
        const char* Sent;
        const char* Type;
    } rows[] = {
        {L"",                                                                   "<a/>", "POST", "4",       ""        },
        {L"HTTPREQUEST_TYPE: POST|Content-Type: text/xml\r\nContent-length: 9", "<a/>", "POST", "4",       "text/xml"},
        {L"HTTPREQUEST_TYPE: PUT|Content-Type: text/xml",                       "<a/>", "PUT",  "4",       "text/xml"},
        {L"HTTPREQUEST_TYPE: PUT",                                              "",     "PUT",  "0",       ""        },
        {L"HTTPREQUEST_TYPE: POST",                                             "",     "POST", "0",       ""        },
        {L"HTTPREQUEST_TYPE: POST",                                             large,  "POST", "3000000", ""        },
        {L"HTTPREQUEST_TYPE: PUT",                                              large,  "PUT",  "3000000", ""        },
        {L"HTTPREQUEST_TYPE: GET",                                              "x",    "GET",  "",        ""        },
    };
    for (const auto& row : rows)
    {
        const ReaderPointer reader = Make("/m", row.Headers);
        reader->SetPost(row.Body.data(), static_cast<int64_t>(row.Body.size()));
        ASSERT_TRUE(reader->Open()) << TakeLog();
        EXPECT_EQ(ReadAll(*reader), "answer");
        const ZVTestRequest request = LastRequest();
        EXPECT_EQ(request.Method, row.Method);
        EXPECT_EQ(request.GetHeader("Content-Length"), row.Sent);
        EXPECT_EQ(request.GetHeader("Content-Type"), row.Type);
        EXPECT_FALSE(request.HasHeader("Expect"));
        EXPECT_TRUE(request.Body == (*row.Sent == '\0' ? "" : row.Body));
    }
    const ReaderPointer head = Make("/m", L"HTTPREQUEST_TYPE: HEAD");
    ASSERT_TRUE(head->Open()) << TakeLog();
    EXPECT_EQ(LastRequest().Method, "HEAD");
    EXPECT_EQ(head->GetSize(), 6);
    EXPECT_EQ(ReadAll(*head), "");
    EXPECT_FALSE(head->HasFailed());
    EXPECT_FALSE(Make("/m", L"HTTPREQUEST_TYPE: DELETE")->Open());
}

TEST_F(CInternetReaderTest, FollowsRedirects)
{
    m_server.SetAnswer("/end", Answer("here"));
    const struct
    {
        int Status;
        const char* MethodBehind;
    } rows[] = {
        {301, "GET" },
        {302, "GET" },
        {303, "GET" },
        {307, "POST"},
        {308, "POST"},
    };
    for (const auto& row : rows)
    {
        m_server.SetAnswer("/start", Redirect(row.Status, "/end"));
        const ReaderPointer reader = Make("/start", L"Content-Type: text/plain\r\nContent-length: 4");
        reader->SetPost("body", 4);
        ASSERT_TRUE(reader->Open()) << TakeLog();
        EXPECT_EQ(ReadAll(*reader), "here");
        EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "200");
        EXPECT_EQ(GetInfo(*reader, L"Location"), ZVStringUTF8(m_server.GetURL("/end")).Get());
        EXPECT_THAT(GetInfo(*reader, L"AllHeaders"), Not(HasSubstr("Location")));
        const ZVTestRequest request = LastRequest();
        EXPECT_EQ(request.Method, row.MethodBehind) << row.Status;
        EXPECT_EQ(request.Body, request.Method == "POST" ? "body" : "");
        EXPECT_EQ(request.HasHeader("Content-Length"), request.Method == "POST");
    }

    m_server.SetAnswer("/circle", Redirect(302, "/circle"));
    EXPECT_FALSE(Make("/circle")->Open());
    EXPECT_EQ(m_server.GetRequests("/circle").size(), 21u) << "the first and 20 redirects";
    for (const char* const location : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "javascript:1"})
    {
        m_server.SetAnswer("/away", Redirect(302, location));
        const ReaderPointer reader = Make("/away");
        EXPECT_FALSE(reader->Open()) << location;
        EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "302");
        EXPECT_EQ(GetInfo(*reader, L"Location"), location);
    }
}

TEST_F(CInternetReaderTest, SecretsStayWithTheirHost)
{
    ZVTestServer other;
    other.SetAnswer("/end", Answer("here"));
    m_server.SetAnswer("/start", Redirect(302, ZVStringUTF8(other.GetURL("/end")).Get()));
    const ReaderPointer reader = Make("/start", L"Authorization: Bearer x|Cookie: y");
    ASSERT_TRUE(reader->Open());
    EXPECT_TRUE(LastRequest().HasHeader("Authorization"));
    const ZVTestRequest request = other.GetRequests("/end").at(0);
    EXPECT_FALSE(request.HasHeader("Authorization"));
    EXPECT_FALSE(request.HasHeader("Cookie"));
}

TEST_F(CInternetReaderTest, StartsAtARange)
{
    ZVTestAnswer answer = Answer(m_body);
    m_server.SetAnswer("/whole", answer);
    answer.AnswersRanges = true;
    m_server.SetAnswer("/ranges", answer);

    ReaderPointer reader = Make("/ranges", L"RANGE_START: 699000");
    ASSERT_TRUE(reader->Open()) << TakeLog();
    EXPECT_EQ(LastRequest().GetHeader("Range"), "bytes=699000-");
    EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "206");
    EXPECT_EQ(reader->GetSize(), 700000) << "of the whole resource";
    EXPECT_EQ(reader->GetPosition(), 699000);
    EXPECT_EQ(ReadAll(*reader), m_body.substr(699000));
    EXPECT_FALSE(reader->HasFailed());
    EXPECT_EQ(reader->Seek(0), 0);
    EXPECT_EQ(ReadBytes(*reader, 100), m_body.substr(0, 100)) << "the front can be read too";

    reader = Make("/whole", L"RANGE_START: 699000");
    ASSERT_TRUE(reader->Open());
    EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "200");
    EXPECT_EQ(reader->GetPosition(), 0) << "what the server sends is from the start";
    EXPECT_EQ(ReadAll(*reader), m_body);

    reader = Make("/ranges", L"RANGE_START: 700000");
    EXPECT_FALSE(reader->Open());
    EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "416");
    EXPECT_EQ(reader->GetSize(), 700000);

    ZVTestAnswer wrong = Answer("abc", 206);
    wrong.Headers = {"Content-Range: bytes 5-7/10"};
    m_server.SetAnswer("/wrong", wrong);
    EXPECT_FALSE(Make("/wrong", L"RANGE_START: 4")->Open()) << "another range";
}

TEST_F(CInternetReaderTest, SeeksWithRangesOrByReadingOver)
{
    for (const bool hasRanges : {true, false})
        for (const bool hasSize : {true, false})
        {
            ZVTestAnswer answer = Answer(m_body);
            answer.AnswersRanges = hasRanges;
            answer.HidesLength = !hasSize;
            m_server.SetAnswer("/a", answer);
            const ReaderPointer reader = Make("/a", L"If-Modified-Since: Mon, 01 Jan 2024 00:00:00 GMT");
            ASSERT_TRUE(reader->Open());
            EXPECT_EQ(reader->Seek(5), 5);
            EXPECT_EQ(ReadBytes(*reader, 10), m_body.substr(5, 10));
            const size_t requests = m_server.GetRequests().size();
            EXPECT_EQ(reader->Seek(200000), 200000);
            EXPECT_EQ(ReadBytes(*reader, 10), m_body.substr(200000, 10));
            EXPECT_EQ(m_server.GetRequests().size(), requests) << "a short way forward is read over";
            for (const int64_t place : {650000, 3, 0, 700000, 699999})
            {
                EXPECT_EQ(reader->Seek(place), place) << TakeLog();
                EXPECT_EQ(ReadBytes(*reader, 20), m_body.substr(static_cast<size_t>(place), 20));
                EXPECT_FALSE(reader->HasFailed());
            }
            EXPECT_EQ(reader->Seek(4), 4);
            EXPECT_EQ(reader->Seek(-1), 4);
            EXPECT_EQ(reader->Seek(700001), 4) << "no such place";
            EXPECT_EQ(ReadBytes(*reader, 20), m_body.substr(4, 20)) << "the reader is where it was";
            EXPECT_EQ(reader->Seek(100), 100);
            EXPECT_EQ(ReadAll(*reader), m_body.substr(100));
            EXPECT_FALSE(LastRequest().HasHeader("If-Modified-Since")) << "a condition is asked once";
        }
}

TEST_F(CInternetReaderTest, DoesNotMixTwoVersions)
{
    ZVTestAnswer first = Answer(m_body);
    first.AnswersRanges = true;
    first.Headers = {"ETag: \"1\""};
    ZVTestAnswer second = first;
    second.Headers = {"ETag: \"2\""};
    ZVTestAnswer longer = Answer(m_body + "more");
    longer.AnswersRanges = true;
    for (const ZVTestAnswer& changed : {second, longer})
    {
        m_server.SetAnswers("/a", {first, changed, first});
        const ReaderPointer reader = Make("/a");
        ASSERT_TRUE(reader->Open());
        EXPECT_EQ(reader->Seek(600000), 600000);
        EXPECT_EQ(ReadBytes(*reader, 10), "");
        EXPECT_TRUE(reader->HasFailed());
        EXPECT_THAT(TakeLog(), HasSubstr("has changed"));
        EXPECT_EQ(reader->Seek(600001), 600001) << "the caller may try again";
        EXPECT_EQ(ReadBytes(*reader, 10), m_body.substr(600001, 10));
    }
}

TEST_F(CInternetReaderTest, AsksForTheRestOfAShortRange)
{
    // Never more than 300000 bytes for a range, and nothing at all behind the second piece of "/stingy".
    const auto shorten = [this](const ZVTestRequest& request, size_t piece)
    {
        const size_t start = strtoul(request.GetHeader("Range").c_str() + 6, nullptr, 10);
        ZVTestAnswer answer = Answer(m_body.substr(start, piece), 206);
        answer.Headers = {"Content-Range: bytes " + std::to_string(start) + "-" + std::to_string(start + piece) + "/700000"};
        return answer;
    };
    m_server.SetHandler("/short", [&](const ZVTestRequest& request) { return shorten(request, 300000); });
    ReaderPointer reader = Make("/short", L"RANGE_START: 1");
    ASSERT_TRUE(reader->Open());
    EXPECT_EQ(ReadAll(*reader), m_body.substr(1));
    EXPECT_FALSE(reader->HasFailed());
    m_server.SetHandler("/stingy", [&, count = 0](const ZVTestRequest& request) mutable
                        { return shorten(request, count++ < 2 ? 1000 : 0); });
    reader = Make("/stingy", L"RANGE_START: 1");
    ASSERT_TRUE(reader->Open());
    EXPECT_EQ(ReadAll(*reader), m_body.substr(1, 2000));
    EXPECT_TRUE(reader->HasFailed());
}

TEST_F(CInternetReaderTest, APostIsNotSentTwice)
{
    m_server.SetAnswer("/a", Answer(m_body));
    const ReaderPointer reader = Make("/a");
    reader->SetPost("x", 1);
    ASSERT_TRUE(reader->Open());
    EXPECT_EQ(ReadBytes(*reader, 10), m_body.substr(0, 10));
    EXPECT_EQ(reader->Seek(650000), 650000) << "forward its answer is read over";
    EXPECT_EQ(ReadBytes(*reader, 10), m_body.substr(650000, 10));
    EXPECT_EQ(reader->Seek(0), 650010);
    EXPECT_EQ(ReadAll(*reader), m_body.substr(650010));
    EXPECT_EQ(m_server.GetRequests().size(), 1u);
}

TEST_F(CInternetReaderTest, DoesNotWaitLongerThanItsTimeout)
{
    ZVTestAnswer late = Answer("late");
    late.DelayMilliseconds = 20000;
    m_server.SetAnswer("/late", late);
    ZVTestAnswer stalled = Answer(m_body.substr(0, 3000));
    stalled.StallAfter = 1000;
    stalled.StallMilliseconds = 20000;
    m_server.SetAnswer("/stalled", stalled);
    const ZVElapsedTime time;
    ReaderPointer reader = Make("/late");
    reader->SetTimeout(300);
    EXPECT_FALSE(reader->Open());
    EXPECT_TRUE(reader->HasFailed());
    reader = Make("/stalled");
    reader->SetTimeout(300);
    ASSERT_TRUE(reader->Open());
    EXPECT_EQ(ReadAll(*reader), m_body.substr(0, 1000));
    EXPECT_TRUE(reader->HasFailed());
    EXPECT_THAT(TakeLog(), HasSubstr("nothing came in time"));
    EXPECT_LT(time.GetMilliseconds(), 10000);
    EXPECT_GE(time.GetMilliseconds(), 600);

    // While the caller takes its time, no time is counted.
    m_server.SetAnswer("/body", Answer(m_body));
    reader = Make("/body");
    reader->SetTimeout(300);
    ASSERT_TRUE(reader->Open());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ReadAll(*reader), m_body);
}

TEST_F(CInternetReaderTest, CancelEndsAWait)
{
    ZVTestAnswer stalled = Answer(m_body.substr(0, 3000));
    stalled.StallAfter = 1000;
    stalled.StallMilliseconds = 30000;
    m_server.SetAnswer("/stalled", stalled);
    ZVTestAnswer late = stalled;
    late.DelayMilliseconds = 30000;
    m_server.SetAnswer("/late", late);
    for (const bool isOpening : {true, false})
    {
        const ReaderPointer reader = Make(isOpening ? "/late" : "/stalled");
        reader->SetTimeout(0);
        const ZVElapsedTime time;
        std::thread canceller(
            [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                reader->Cancel();
            });
        ASSERT_EQ(reader->Open(), !isOpening);
        EXPECT_EQ(ReadAll(*reader), isOpening ? "" : m_body.substr(0, 1000));
        EXPECT_TRUE(reader->HasFailed());
        canceller.join();
        EXPECT_LT(time.GetMilliseconds(), 5000);
        EXPECT_FALSE(reader->Open()) << "and so do all later calls";
        EXPECT_EQ(ReadBytes(*reader, 1), "");
    }
}

TEST_F(CInternetReaderTest, NothingOfTheCallerBecomesARequestOfItsOwn)
{
    m_server.SetAnswer("/a", Answer("x"));
    const ReaderPointer reader = Make("/a", L"X: a\r\n\r\nGET /evil HTTP/1.1\r\nHost: b");
    ASSERT_TRUE(reader->Open());
    EXPECT_EQ(ReadAll(*reader), "x");
    EXPECT_FALSE(MakeFor(m_server.GetURL("/a HTTP/1.1\r\nX: y\r\n\r\n"))->Open());
    ASSERT_EQ(m_server.GetRequests().size(), 1u);
    EXPECT_EQ(LastRequest().Target, "/a");
    EXPECT_FALSE(MakeFor(L"http://127.0.0.1:1/user:secret@x")->Open()) << "nobody is there";
    EXPECT_FALSE(MakeFor(L"http://u:secret@127.0.0.1:1/?key=secret")->Open());
    EXPECT_THAT(TakeLog(), testing::AllOf(HasSubstr("http://127.0.0.1:1/: "), Not(HasSubstr("key"))));
}

TEST_F(CInternetReaderTest, UsesTheProxyOfTheEnvironment)
{
    m_server.SetAnswer("http://media.example/film", Answer("through"));
    setenv("http_proxy", ZVStringUTF8(m_server.GetURL("")).Get(), 1);
    const ReaderPointer reader = MakeFor(L"http://media.example/film");
    const bool isOpen = reader->Open();
    unsetenv("http_proxy");
    ASSERT_TRUE(isOpen) << TakeLog();
    EXPECT_EQ(ReadAll(*reader), "through");
}
}
