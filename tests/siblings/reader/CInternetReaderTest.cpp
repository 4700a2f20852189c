#include "siblings/reader/internet/CInternetReader.h"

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
    ReaderPointer Make(const std::string& target, const wchar_t* headers = L"")
    {
        ReaderPointer reader(CreateGenericReaderDLL(m_server.GetURL(target)));
        reader->SetTimeout(5000);
        reader->SetHeaders(headers);
        return reader;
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

TEST_F(CInternetReaderTest, FollowsRedirects)
{
    ZVTestServer other;
    other.SetAnswer("/a%20b", {.Body = "here"});
    const std::string end = ZVStringUTF8(other.GetURL("/a%20b")).Get();
    // The rest of a large body is not waited for.
    ZVTestAnswer start {.Body = m_body, .StallAfter = 100'000, .StallMilliseconds = 60'000};
    start.Headers = {"Location: " + std::string(ZVStringUTF8(other.GetURL("/a b")))};
    const std::tuple<int, const wchar_t*, const char*> rows[] = {
        {301, L"POST", "GET" },
        {302, L"POST", "GET" },
        {303, L"PUT",  "GET" },
        {301, L"PUT",  "PUT" },
        {307, L"POST", "POST"},
        {308, L"POST", "POST"},
    };
    for (const auto& [status, method, nextMethod] : rows)
    {
        SCOPED_TRACE(testing::Message() << status << nextMethod);
        start.Status = status;
        m_server.SetAnswer("/start", start);
        const ReaderPointer reader = Make("/start", ZVString(L"Authorization: Bearer x|HTTPREQUEST_TYPE: ") + method);
        reader->SetPost("body", 4);
        ASSERT_TRUE(reader->Open()) << TakeLog();
        EXPECT_EQ(ReadAll(*reader), "here");
        EXPECT_EQ(GetInfo(*reader, L"Location"), end);
        EXPECT_THAT(GetInfo(*reader, L"AllHeaders"), Not(HasSubstr("Location")));
        const ZVTestRequest request = other.GetRequests().back();
        EXPECT_EQ(request.Method, nextMethod);
        EXPECT_EQ(request.Body, request.Method == "GET" ? "" : "body");
        EXPECT_EQ(LastRequest().GetHeader("Authorization"), "Bearer x");
        EXPECT_EQ(request.GetHeader("Authorization"), "") << "it is not for others";
    }
    m_server.SetAnswer("/same", {.Status = 302, .Headers = {"Location: a/../here?x"}});
    m_server.SetAnswer("/here?x", {.Body = "x"});
    EXPECT_EQ(ReadAll(*Open("/same", L"Cookie: x=1")), "x");
    EXPECT_EQ(LastRequest().GetHeader("Cookie"), "x=1");
}

TEST_F(CInternetReaderTest, FollowsNoOtherAnswers)
{
    m_server.SetAnswer("/circle", {.Status = 302, .Headers = {"Location: /circle"}});
    EXPECT_FALSE(Make("/circle")->Open());
    EXPECT_EQ(m_server.GetRequests().size(), 21u) << "the first and 20 redirects";

    m_server.SetAnswer("/there", {.Body = "not asked for"});
    const std::pair<int, const char*> rows[] = {
        {302, "file:///etc/passwd"},
        {302, "ftp://127.0.0.1/"  },
        {302, "http://\x01"       },
        {300, "/there"            },
        {304, "/there"            },
        {305, "/there"            },
    };
    for (const auto& [status, location] : rows)
    {
        SCOPED_TRACE(testing::Message() << status << location);
        m_server.SetAnswer("/start", {.Status = status, .Headers = {std::string("Location: ") + location}});
        const ReaderPointer reader = Make("/start");
        EXPECT_FALSE(reader->Open());
        EXPECT_EQ(GetInfo(*reader, L"StatusCode"), std::to_string(status));
        EXPECT_EQ(GetInfo(*reader, L"Location"), location);
    }
    EXPECT_TRUE(m_server.GetRequests("/there").empty());
}

TEST_F(CInternetReaderTest, GivesUpWhatHasNoHonestEnd)
{
    // An empty reason stands for a body that comes whole.
    const auto check = [this](const char* reason, const ZVTestAnswer& answer, const CTransferLimits& limits)
    {
        m_server.SetAnswer("/a", answer);
        const ZVReleasePointer<CInternetReader> reader(new CInternetReader(m_server.GetURL("/a")));
        reader->SetTimeout(1000);
        reader->SetLimits(limits);
        const std::string body = reader->Open() ? ReadAll(*reader) : "(closed)";
        EXPECT_EQ(reader->HasFailed(), *reason != '\0') << reason;
        EXPECT_EQ(body == answer.Body, *reason == '\0') << reason;
        EXPECT_THAT(TakeLog(), HasSubstr(reason));
    };
    check("", {.Body = m_body}, {.UndeclaredBody = 1000});
    check("", {.Body = m_body, .IsChunked = true}, {.UndeclaredBody = 700'000});
    check("larger than", {.Body = m_body, .IsChunked = true}, {.UndeclaredBody = 699'999});

    const CTransferLimits impatient {.LeastSpeed = 1'000'000, .SpeedPeriod = 200};
    check("too slow", {.Body = m_body, .PieceMilliseconds = 50}, impatient);
    check("too slow", {.Status = 302, .Headers = {"Location: /"}, .Body = m_body, .PieceMilliseconds = 50}, impatient);
    check("", {.Body = "x", .InterimAnswers = 3, .PieceMilliseconds = 1}, {});
    check("nothing came", {.Body = "x", .InterimAnswers = 1000, .PieceMilliseconds = 50}, {});

    check("", {.Headers = {"Content-Length: 10"}, .Body = "0123456789"}, {});
    check("two lengths", {.Headers = {"Content-Length: 5"}, .Body = "0123456789"}, {});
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
                if (place == 200000)
                {
                    EXPECT_EQ(m_server.GetRequests().size(), requests) << "a short way is read over";
                }
            }
            EXPECT_EQ(reader->Seek(4), 4);
            EXPECT_EQ(reader->Seek(-1), 4);
            EXPECT_EQ(reader->Seek(700001), 4) << "no such place";
            EXPECT_EQ(ReadAll(*reader), m_body.substr(4)) << "the reader is where it was";
            EXPECT_EQ(LastRequest().GetHeader("If-Modified-Since"), "") << "a condition is asked once";
        }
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
    const ZVReleasePointer<CInternetReader> reader(new CInternetReader(m_server.GetURL("/body")));
    reader->SetTimeout(400);
    reader->SetLimits({.LeastSpeed = 1'000'000, .SpeedPeriod = 400});
    ASSERT_TRUE(reader->Open());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(ReadAll(*reader), m_body);
}

TEST_F(CInternetReaderTest, NothingOfTheCallerBecomesARequestOfItsOwn)
{
    m_server.SetAnswer("/a", {.Body = "x"});
    EXPECT_EQ(ReadAll(*Open("/a", L"X: a\r\n\r\nGET /evil HTTP/1.1\r\nHost: b")), "x");
    EXPECT_FALSE(Make("/a HTTP/1.1\r\nX: y\r\n\r\n")->Open());
    EXPECT_FALSE(Make("/a", L"HTTPREQUEST_TYPE: DELETE")->Open());
    ASSERT_EQ(m_server.GetRequests().size(), 1u);
    EXPECT_FALSE(ReaderPointer(CreateGenericReaderDLL(L"http://u:secret@127.0.0.1:1/?key=secret"))->Open()) << "nobody is there";
    EXPECT_THAT(TakeLog(), testing::AllOf(HasSubstr("http://127.0.0.1:1/: "), Not(HasSubstr("key"))));
}
}
