#include "siblings/reader/ReaderFixture.h"
#include "support/ZVTestServer.h"
#include "system/log/ZVElapsedTime.h"

#include <gmock/gmock.h>

#include <chrono>
#include <dlfcn.h>
#include <thread>

namespace
{
using testing::HasSubstr;
using testing::Not;

class CInternetReaderTest : public ReaderTest
{
protected:
    void SetUp() override
    {
        if (dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL) == nullptr)
            GTEST_SKIP() << "libcurl.so.4 is not installed";
    }

    // A reader that gives up after 5 seconds, so that a fault does not block the tests.
    static ReaderPointer MakeFor(const ZVString& address, const wchar_t* headers = L"")
    {
        ReaderPointer reader(CreateGenericReaderDLL(address));
        reader->SetTimeout(5000);
        reader->SetHeaders(headers);
        return reader;
    }
    ReaderPointer Make(const std::string& target, const wchar_t* headers = L"")
    {
        return MakeFor(m_server.GetURL(target), headers);
    }
    ReaderPointer Open(const std::string& target, const wchar_t* headers = L"")
    {
        ReaderPointer reader = Make(target, headers);
        EXPECT_TRUE(reader->Open()) << target << TakeLog();
        return reader;
    }
    ZVTestRequest LastRequest() const { return m_server.GetRequests().back(); }

    ZVTestServer m_server;
    const std::string m_body = MakeBytes(700000);
};

TEST_F(CInternetReaderTest, ReadsAnAnswerAndTellsOfIt)
{
    m_server.SetAnswer("/a%20b", {.Headers = {"Content-Encoding: gzip"}, .Body = m_body});
    const ReaderPointer reader = Make("/a b", L"Accept-Encoding: gzip|X-One: 1\r\nX-Two: 2");
    EXPECT_EQ(reader->GetSize(), -1);
    EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "");
    for (int time = 0; time < 2; ++time)
    {
        ASSERT_TRUE(reader->Open()) << TakeLog();
        EXPECT_TRUE(reader->IsOpen());
        EXPECT_EQ(reader->GetSize(), 700000);
        EXPECT_EQ(ReadBytes(*reader, 3), m_body.substr(0, 3));
        EXPECT_EQ(reader->GetPosition(), 3);
        EXPECT_EQ(ReadBytes(*reader, 0x10000), m_body.substr(3, 0x10000)) << "a read is filled";
        EXPECT_EQ(ReadAll(*reader), m_body.substr(3 + 0x10000)) << "the body is not inflated";
        EXPECT_FALSE(reader->HasFailed());
        EXPECT_EQ(reader->GetPosition(), 700000);
    }
    EXPECT_EQ(m_server.GetRequests().size(), 2u);
    EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "200");
    EXPECT_EQ(GetInfo(*reader, L"Location"), "");
    EXPECT_EQ(GetInfo(*reader, L"ContentEncoding"), "gzip");
    EXPECT_EQ(GetInfo(*reader, L"Unknown"), "");
    EXPECT_EQ(GetInfo(*reader, L"AllHeaders"), "Content-Length: 700000\r\nContent-Encoding: gzip\r\n");

    const ZVTestRequest request = LastRequest();
    EXPECT_EQ(request.Method, "GET");
    EXPECT_EQ(request.GetHeader("X-One") + request.GetHeader("X-Two"), "12");
    EXPECT_EQ(request.GetHeader("Accept-Encoding"), "gzip");
    EXPECT_EQ(request.GetHeader("Cache-Control"), "no-cache");
    EXPECT_FALSE(request.HasHeader("Range"));
}

TEST_F(CInternetReaderTest, ReadsBodiesOfEveryFraming)
{
    const auto check = [this](const ZVTestAnswer& answer, int64_t size)
    {
        m_server.SetAnswer("/a", answer);
        const ReaderPointer reader = Open("/a");
        EXPECT_EQ(reader->GetSize(), size);
        EXPECT_TRUE(ReadBytes(*reader, 800000) == answer.Body.substr(0, static_cast<size_t>(answer.CutAfter)));
        for (int time = 0; time < 2; ++time)
        {
            EXPECT_EQ(reader->HasFailed(), answer.CutAfter >= 0);
            EXPECT_EQ(ReadBytes(*reader, 1), "") << "it does not go on behind a hole";
        }
        EXPECT_THAT(TakeLog(), testing::HasSubstr(answer.CutAfter < 0 ? "" : "64|CTransfer|http://127.0.0.1:"));
    };
    check({.Body = m_body, .IsChunked = true}, -1);
    check({.Body = m_body, .HidesLength = true}, -1);
    check({.Body = m_body.substr(0, 5000), .StallAfter = 1234, .StallMilliseconds = 100}, 5000);
    check({.Status = 204}, -1);
    check({}, 0);
    for (const int64_t cut : {0, 1000, 40000})
    {
        check({.Body = m_body, .CutAfter = cut}, 700000);
        check({.Body = m_body, .IsChunked = true, .CutAfter = cut}, -1);
    }
}

TEST_F(CInternetReaderTest, HoldsNoMoreThanItIsAskedFor)
{
    m_server.SetAnswer("/large", {.Body = std::string(size_t(64) << 20, 'x'), .HidesLength = true});
    const ReaderPointer reader = Open("/large");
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
    const auto check = [this](int status, bool isRead, bool isReadOnError)
    {
        SCOPED_TRACE(status);
        m_server.SetAnswer("/s", {.Status = status, .Body = "text"});
        const ReaderPointer reader = Make("/s");
        EXPECT_EQ(reader->Open(), isRead);
        EXPECT_EQ(reader->HasFailed(), !isRead);
        EXPECT_EQ(GetInfo(*reader, L"StatusCode"), std::to_string(status));
        const ReaderPointer lenient = Make("/s", L"SUCCEED_ON_ERROR: 1");
        EXPECT_EQ(lenient->Open(), isReadOnError);
        EXPECT_EQ(ReadAll(*lenient), isReadOnError ? "text" : "");
    };
    check(206, true, true);
    check(300, false, false);
    check(304, false, false);
    check(404, false, true);
    check(500, false, true);
}

TEST_F(CInternetReaderTest, SendsTheMethodAndTheBody)
{
    const std::string large = MakeBytes(3000000);
    m_server.SetAnswer("/m", {.Body = "answer"});
    const auto check =
        [this](const wchar_t* headers, const std::string& body, const char* method, const char* length, const char* type)
    {
        const ReaderPointer reader = Make("/m", headers);
        reader->SetPost(body.data(), static_cast<int64_t>(body.size()));
        ASSERT_TRUE(reader->Open()) << TakeLog();
        EXPECT_EQ(ReadAll(*reader), "answer");
        const ZVTestRequest request = LastRequest();
        EXPECT_EQ(request.Method, method);
        EXPECT_EQ(request.GetHeader("Content-Length"), length);
        EXPECT_EQ(request.GetHeader("Content-Type"), type);
        EXPECT_FALSE(request.HasHeader("Expect"));
        EXPECT_TRUE(request.Body == (*length == '\0' ? "" : body));
    };
    check(L"", "<a/>", "POST", "4", "");
    check(L"HTTPREQUEST_TYPE: POST|Content-Type: text/xml\r\nContent-length: 9", "<a/>", "POST", "4", "text/xml");
    check(L"HTTPREQUEST_TYPE: PUT", "", "PUT", "0", "");
    check(L"HTTPREQUEST_TYPE: POST", "", "POST", "0", "");
    check(L"HTTPREQUEST_TYPE: POST", large, "POST", "3000000", "");
    check(L"HTTPREQUEST_TYPE: PUT", large, "PUT", "3000000", "");
    check(L"HTTPREQUEST_TYPE: GET", "x", "GET", "", "");
    const ReaderPointer head = Open("/m", L"HTTPREQUEST_TYPE: HEAD");
    EXPECT_EQ(LastRequest().Method, "HEAD");
    EXPECT_EQ(head->GetSize(), 6);
    EXPECT_EQ(ReadAll(*head), "");
    EXPECT_FALSE(head->HasFailed());
    EXPECT_FALSE(Make("/m", L"HTTPREQUEST_TYPE: DELETE")->Open());
}

TEST_F(CInternetReaderTest, FollowsRedirects)
{
    ZVTestServer other;
    other.SetAnswer("/end", {.Body = "here"});
    const std::string end = ZVStringUTF8(other.GetURL("/end")).Get();
    for (const auto& [status, method] : {std::pair(301, "GET"), std::pair(303, "GET"), std::pair(307, "POST")})
    {
        SCOPED_TRACE(status);
        m_server.SetAnswer("/start", {.Status = status, .Headers = {"Location: " + end}});
        const ReaderPointer reader = Make("/start", L"Authorization: Bearer x|Content-Type: text/plain\r\nContent-length: 4");
        reader->SetPost("body", 4);
        ASSERT_TRUE(reader->Open()) << TakeLog();
        EXPECT_EQ(ReadAll(*reader), "here");
        EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "200");
        EXPECT_EQ(GetInfo(*reader, L"Location"), end);
        EXPECT_THAT(GetInfo(*reader, L"AllHeaders"), Not(HasSubstr("Location")));
        EXPECT_TRUE(LastRequest().HasHeader("Authorization"));
        const ZVTestRequest request = other.GetRequests().back();
        EXPECT_EQ(request.Method, method);
        EXPECT_EQ(request.Body, request.Method == "POST" ? "body" : "");
        EXPECT_EQ(request.HasHeader("Content-Length"), request.Method == "POST");
        EXPECT_FALSE(request.HasHeader("Authorization")) << "a secret stays with its host";
    }
    m_server.SetAnswer("/circle", {.Status = 302, .Headers = {"Location: /circle"}});
    EXPECT_FALSE(Make("/circle")->Open());
    EXPECT_EQ(m_server.GetRequests("/circle").size(), 21u) << "the first and 20 redirects";
    for (const char* const location : {"file:///etc/passwd", "ftp://127.0.0.1/", "javascript:1"})
    {
        m_server.SetAnswer("/away", {.Status = 302, .Headers = {std::string("Location: ") + location}});
        const ReaderPointer reader = Make("/away");
        EXPECT_FALSE(reader->Open()) << location;
        EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "302");
        EXPECT_EQ(GetInfo(*reader, L"Location"), location);
    }
}

TEST_F(CInternetReaderTest, StartsAtARange)
{
    m_server.SetAnswer("/whole", {.Body = m_body});
    m_server.SetAnswer("/ranges", {.Body = m_body, .AnswersRanges = true});
    ReaderPointer reader = Open("/ranges", L"RANGE_START: 699000");
    EXPECT_EQ(LastRequest().GetHeader("Range"), "bytes=699000-");
    EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "206");
    EXPECT_EQ(reader->GetSize(), 700000) << "of the whole resource";
    EXPECT_EQ(reader->GetPosition(), 699000);
    EXPECT_EQ(ReadAll(*reader), m_body.substr(699000));
    EXPECT_FALSE(reader->HasFailed());
    EXPECT_EQ(reader->Seek(0), 0);
    EXPECT_EQ(ReadBytes(*reader, 100), m_body.substr(0, 100)) << "the front can be read too";

    reader = Open("/whole", L"RANGE_START: 699000");
    EXPECT_EQ(reader->GetPosition(), 0) << "what the server sends is from the start";
    EXPECT_EQ(ReadAll(*reader), m_body);

    reader = Make("/ranges", L"RANGE_START: 700000");
    EXPECT_FALSE(reader->Open());
    EXPECT_EQ(GetInfo(*reader, L"StatusCode"), "416");
    EXPECT_EQ(reader->GetSize(), 700000);

    m_server.SetAnswer("/wrong", {.Status = 206, .Headers = {"Content-Range: bytes 5-7/10"}, .Body = "abc"});
    EXPECT_FALSE(Make("/wrong", L"RANGE_START: 4")->Open()) << "another range";
}

TEST_F(CInternetReaderTest, SeeksWithRangesOrByReadingOver)
{
    for (const bool hasRanges : {true, false})
        for (const bool hasSize : {true, false})
        {
            m_server.SetAnswer("/a", {.Body = m_body, .AnswersRanges = hasRanges, .HidesLength = !hasSize});
            const ReaderPointer reader = Open("/a", L"If-Modified-Since: Mon, 01 Jan 2024 00:00:00 GMT");
            const size_t requests = m_server.GetRequests().size();
            for (const int64_t place : {5, 200000, 650000, 3, 0, 700000, 699999})
            {
                EXPECT_EQ(reader->Seek(place), place) << TakeLog();
                EXPECT_EQ(ReadBytes(*reader, 20), m_body.substr(static_cast<size_t>(place), 20));
                EXPECT_FALSE(reader->HasFailed());
                EXPECT_TRUE(place != 200000 || m_server.GetRequests().size() == requests) << "a short way is read over";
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
    const ZVTestAnswer first {.Headers = {"ETag: \"1\""}, .Body = m_body, .AnswersRanges = true};
    const ZVTestAnswer second {.Headers = {"ETag: \"2\""}, .Body = m_body, .AnswersRanges = true};
    const ZVTestAnswer longer {.Body = m_body + "more", .AnswersRanges = true};
    for (const ZVTestAnswer& changed : {second, longer})
    {
        m_server.SetAnswers("/a", {first, changed, first});
        const ReaderPointer reader = Open("/a");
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
    // Pieces of a size, and nothing at all behind the first ones.
    const auto check = [this](size_t piece, int pieceCount, size_t expectedSize)
    {
        const auto shorten = [=, this, count = 0](const ZVTestRequest& request) mutable
        {
            const size_t start = strtoul(request.GetHeader("Range").c_str() + 6, nullptr, 10);
            const size_t size = count++ < pieceCount ? piece : 0;
            const std::string range = std::to_string(start) + "-" + std::to_string(start + size);
            return ZVTestAnswer {206, {"Content-Range: bytes " + range + "/700000"}, m_body.substr(start, size)};
        };
        m_server.SetHandler("/short", shorten);
        const ReaderPointer reader = Open("/short", L"RANGE_START: 1");
        EXPECT_TRUE(ReadAll(*reader) == m_body.substr(1, expectedSize));
        EXPECT_EQ(reader->HasFailed(), expectedSize < 699999);
    };
    check(300000, 3, 699999);
    check(1000, 2, 2000);
}

TEST_F(CInternetReaderTest, APostIsNotSentTwice)
{
    m_server.SetAnswer("/a", {.Body = m_body});
    const ReaderPointer reader = Make("/a");
    reader->SetPost("x", 1);
    ASSERT_TRUE(reader->Open());
    EXPECT_EQ(reader->Seek(650000), 650000) << "forward its answer is read over";
    EXPECT_EQ(ReadBytes(*reader, 10), m_body.substr(650000, 10));
    EXPECT_EQ(reader->Seek(0), 650010);
    EXPECT_EQ(ReadAll(*reader), m_body.substr(650010));
    EXPECT_EQ(m_server.GetRequests().size(), 1u);
}

TEST_F(CInternetReaderTest, WaitsUntilItsTimeoutOrACancel)
{
    m_server.SetAnswer("/late", {.DelayMilliseconds = 30000});
    m_server.SetAnswer("/stalled", {.Body = m_body.substr(0, 3000), .StallAfter = 1000, .StallMilliseconds = 30000});
    for (const bool isLate : {true, false})
        for (const bool isCancelled : {true, false})
        {
            const ReaderPointer reader = Make(isLate ? "/late" : "/stalled");
            reader->SetTimeout(isCancelled ? 0 : 300);
            const ZVElapsedTime time;
            const auto cancel = [&]
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                reader->Cancel();
            };
            std::thread canceller = isCancelled ? std::thread(cancel) : std::thread([] {});
            EXPECT_EQ(reader->Open(), !isLate);
            EXPECT_EQ(ReadAll(*reader), isLate ? "" : m_body.substr(0, 1000));
            EXPECT_TRUE(reader->HasFailed());
            EXPECT_GE(time.GetMilliseconds(), 299);
            EXPECT_LT(time.GetMilliseconds(), 10000);
            EXPECT_THAT(TakeLog(), HasSubstr(isCancelled ? "cancelled" : "nothing came in time"));
            canceller.join();
            EXPECT_TRUE(!isCancelled || !reader->Open()) << "and so do all later calls";
        }

    // While the caller takes its time, no time is counted.
    m_server.SetAnswer("/body", {.Body = m_body});
    const ReaderPointer reader = Make("/body");
    reader->SetTimeout(300);
    ASSERT_TRUE(reader->Open());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ReadAll(*reader), m_body);
}

TEST_F(CInternetReaderTest, NothingOfTheCallerBecomesARequestOfItsOwn)
{
    m_server.SetAnswer("/a", {.Body = "x"});
    EXPECT_EQ(ReadAll(*Open("/a", L"X: a\r\n\r\nGET /evil HTTP/1.1\r\nHost: b")), "x");
    EXPECT_FALSE(MakeFor(m_server.GetURL("/a HTTP/1.1\r\nX: y\r\n\r\n"))->Open());
    ASSERT_EQ(m_server.GetRequests().size(), 1u);
    EXPECT_EQ(LastRequest().Target, "/a");
    EXPECT_FALSE(MakeFor(L"http://u:secret@127.0.0.1:1/?key=secret")->Open()) << "nobody is there";
    EXPECT_THAT(TakeLog(), testing::AllOf(HasSubstr("http://127.0.0.1:1/: "), Not(HasSubstr("key"))));
}
}
