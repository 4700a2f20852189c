#include "siblings/reader/ReaderFixture.h"
#include "support/ZVTestServer.h"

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
    const std::string m_body = MakeContent(700000);
};

TEST_F(CInternetReaderTest, ReadsAnAnswerAndTellsOfIt)
{
    m_server.SetAnswer("/a%20b", {.Headers = {"Content-Encoding: gzip"}, .Body = m_body});
    const ReaderPointer reader = Make("/a b", L"Accept-Encoding: gzip|X-One: 1\r\nX-Two: 2");
    for (int time = 0; time < 2; ++time)
    {
        ASSERT_TRUE(reader->Open()) << TakeLog();
        EXPECT_EQ(reader->GetSize(), 700000);
        EXPECT_EQ(ReadBytes(*reader, 0x10000), m_body.substr(0, 0x10000)) << "a read is filled";
        EXPECT_EQ(ReadAll(*reader), m_body.substr(0x10000)) << "the body is not inflated";
    }
    EXPECT_EQ(GetInfo(*reader, L"Unknown"), "");
    EXPECT_EQ(GetInfo(*reader, L"AllHeaders"), "Content-Length: 700000\r\nContent-Encoding: gzip\r\n");

    EXPECT_EQ(LastRequest().GetHeader("X-One") + LastRequest().GetHeader("X-Two"), "12");
    EXPECT_EQ(LastRequest().GetHeader("Cache-Control"), "no-cache");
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
    check({.Body = m_body.substr(0, 5000), .StallAfter = 1000, .StallMilliseconds = 100}, 5000);
    check({.Status = 204}, -1);
    check({}, 0);
    for (const int64_t cut : {0, 40000})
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
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_LT(m_server.GetSentBodyBytes(), 32 << 20)
        << "the rest waits at the server, but for what the system's own buffers take";
    EXPECT_EQ(ReadBytes(*reader, 100000).size(), 100000u);
}

TEST_F(CInternetReaderTest, FollowsRedirects)
{
    ZVTestServer other;
    other.SetAnswer("/end", {.Body = "here"});
    const std::string end = ZVStringUTF8(other.GetURL("/end")).Get();
    for (const auto& [status, method] : {std::pair(301, "GET"), std::pair(307, "POST")})
    {
        SCOPED_TRACE(status);
        m_server.SetAnswer("/start", {.Status = status, .Headers = {"Location: " + end}});
        const ReaderPointer reader = Make("/start", L"Authorization: Bearer x|Content-Type: text/plain\r\nContent-length: 4");
        reader->SetPost("body", 4);
        ASSERT_TRUE(reader->Open()) << TakeLog();
        EXPECT_EQ(ReadAll(*reader), "here");
        EXPECT_EQ(GetInfo(*reader, L"Location"), end);
        EXPECT_THAT(GetInfo(*reader, L"AllHeaders"), Not(HasSubstr("Location")));
        const ZVTestRequest request = other.GetRequests().back();
        EXPECT_EQ(request.Method, method);
        EXPECT_EQ(request.Body, request.Method == "POST" ? "body" : "");
        EXPECT_EQ(LastRequest().GetHeader("Authorization") + request.GetHeader("Authorization"), "Bearer x") << "not for others";
    }
    m_server.SetAnswer("/circle", {.Status = 302, .Headers = {"Location: /circle"}});
    EXPECT_FALSE(Make("/circle")->Open());
    EXPECT_EQ(m_server.GetRequests("/circle").size(), 21u) << "the first and 20 redirects";
    for (const char* const location : {"file:///etc/passwd", "ftp://127.0.0.1/"})
    {
        m_server.SetAnswer("/away", {.Status = 302, .Headers = {std::string("Location: ") + location}});
        const ReaderPointer reader = Make("/away");
        EXPECT_FALSE(reader->Open()) << location;
        EXPECT_EQ(GetInfo(*reader, L"Location"), location);
    }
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
                EXPECT_TRUE(place != 200000 || m_server.GetRequests().size() == requests) << "a short way is read over";
            }
            EXPECT_EQ(reader->Seek(4), 4);
            EXPECT_EQ(reader->Seek(-1), 4);
            EXPECT_EQ(reader->Seek(700001), 4) << "no such place";
            EXPECT_EQ(ReadAll(*reader), m_body.substr(4)) << "the reader is where it was";
            EXPECT_EQ(LastRequest().GetHeader("If-Modified-Since"), "") << "a condition is asked once";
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
    const auto piece = [this](size_t start, size_t size)
    {
        const std::string range = std::to_string(start) + "-" + std::to_string(start + size);
        return ZVTestAnswer {206, {"Content-Range: bytes " + range + "/700000"}, m_body.substr(start, size)};
    };
    m_server.SetAnswers("/short", {piece(1, 300000), piece(300001, 300000), piece(600001, 99999)});
    m_server.SetAnswers("/ends", {piece(1, 1000), piece(1001, 1000), piece(2001, 0)});
    for (const auto& [target, size] : {std::pair("/short", 699999), std::pair("/ends", 2000)})
    {
        const ReaderPointer reader = Open(target, L"RANGE_START: 1");
        EXPECT_TRUE(ReadAll(*reader) == m_body.substr(1, static_cast<size_t>(size)));
        EXPECT_EQ(reader->HasFailed(), size == 2000);
    }
    EXPECT_FALSE(Make("/short", L"RANGE_START: 4")->Open()) << "the answer is another range";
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

TEST_F(CInternetReaderTest, CountsNoTimeWhileTheCallerTakesItsOwn)
{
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
    EXPECT_FALSE(Make("/a", L"HTTPREQUEST_TYPE: DELETE")->Open());
    ASSERT_EQ(m_server.GetRequests().size(), 1u);
    EXPECT_FALSE(MakeFor(L"http://u:secret@127.0.0.1:1/?key=secret")->Open()) << "nobody is there";
    EXPECT_THAT(TakeLog(), testing::AllOf(HasSubstr("http://127.0.0.1:1/: "), Not(HasSubstr("key"))));
}
}
