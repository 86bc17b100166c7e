#include "net/http_texts.h"

#include <gtest/gtest.h>

namespace quorl {
namespace {

TEST(HttpTextsTest, RequestPiecesAreExact) {
  EXPECT_EQ(RequestLine("", "/a.txt"), "GET /a.txt HTTP/1.0 \r\n");
  EXPECT_EQ(RequestLine("x=1", "http://h/a"), "POST http://h/a HTTP/1.0 \r\n");
  EXPECT_EQ(kAgentHeader, "User-Agent: Quorl/0.0.4\r\n");
  EXPECT_EQ(HostHeader("example.com", 80, 80), "Host: example.com\r\n");
  EXPECT_EQ(HostHeader("example.com", 8080, 80), "Host: example.com:8080\r\n");
  EXPECT_EQ(HostHeader("example.com", 443, 443), "Host: example.com\r\n");
  EXPECT_EQ(HostHeader("example.com", 80, 443), "Host: example.com:80\r\n");
  EXPECT_EQ(AuthorizationHeader("Aladdin", "open sesame"),
            "Authorization: Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==\r\n");
}

TEST(HttpTextsTest, HeaderEndDependsOnThePostTextsLastCharacter) {
  EXPECT_EQ(HeaderEnd(""), "\r\n\r\n");
  EXPECT_EQ(HeaderEnd("a=1"), "\r\n\r\n");
  EXPECT_EQ(HeaderEnd("Content-Type: x\r\n\r\na=1\n"), "\r\n");
}

TEST(HttpTextsTest, HostHeaderInPostTextIsFoundAtTheStartOfAHeaderLine) {
  EXPECT_TRUE(PostTextHasHostHeader("Host: a\r\n"));
  EXPECT_TRUE(PostTextHasHostHeader("X-A: 1\r\nhOST: a\r\n\r\nbody"));
  EXPECT_FALSE(PostTextHasHostHeader("X-Host: a\r\n"));
  EXPECT_FALSE(PostTextHasHostHeader("name=Host:"));
  // A body line is no header line, however it reads.
  EXPECT_FALSE(PostTextHasHostHeader("Content-Type: text/plain\r\n\r\nHost: a\r\n"));
  EXPECT_FALSE(PostTextHasHostHeader("X-A: 1\n\nHost: a\n"));
  EXPECT_FALSE(PostTextHasHostHeader(""));
}

TEST(HttpTextsTest, DumpLinesEndInCrLfUnlessTheyAlreadyEnd) {
  EXPECT_EQ(DumpLine(""), "\r\n");
  EXPECT_EQ(DumpLine("abc"), "abc\r\n");
  EXPECT_EQ(DumpLine("abc\n"), "abc\n");
  EXPECT_EQ(DumpLine("abc\r"), "abc\r");
}

TEST(HttpTextsTest, StatusCodeAndContentLength) {
  EXPECT_EQ(StatusCode("HTTP/1.0 401 Unauthorized"), "401");
  EXPECT_EQ(StatusCode("HTTP/1.0 200"), "200");
  EXPECT_EQ(StatusCode("HTTP/1.0"), "");
  EXPECT_EQ(ContentLength("Content-Length: 10240"), 10240);
  EXPECT_EQ(ContentLength("content-length:7"), 7);
  EXPECT_EQ(ContentLength("Content-Length: 5000000000"), 5000000000);
  EXPECT_EQ(ContentLength("Content-Length: x"), 0);
  EXPECT_FALSE(ContentLength("Content-Type: text/plain"));
}

TEST(HttpTextsTest, BasicRealmIsUnquoted) {
  EXPECT_EQ(BasicRealm("WWW-Authenticate: Basic realm=\"Sales\""), "Sales");
  EXPECT_EQ(BasicRealm("www-authenticate: BASIC Realm=\"say \"\"hi\"\"\""), "say \"hi\"");
  EXPECT_EQ(BasicRealm("WWW-Authenticate: Basic realm=plain"), "plain");
  EXPECT_EQ(BasicRealm("WWW-Authenticate: Basic"), "(Unknown Realm)");
  EXPECT_FALSE(BasicRealm("WWW-Authenticate: Digest realm=\"x\""));
  EXPECT_FALSE(BasicRealm(""));
  EXPECT_EQ(AuthPrompt("Sales", "example.com"),
            "Enter username and password for Sales at \"example.com\".");
}

TEST(HttpTextsTest, ProgressTexts) {
  EXPECT_EQ(TransferProgressText(5120, 10240), "Got:  50% of 10.0k...");
  EXPECT_EQ(TransferPercent(5120, 10240), 50);
  EXPECT_EQ(TransferProgressText(1536, -1), "Got:  1.5k...");
  EXPECT_EQ(TransferPercent(1536, -1), -1);
  EXPECT_EQ(TransferProgressText(1536, 0), "Got:  1.5k...");
  // Large transfers must not overflow the percentage.
  EXPECT_EQ(TransferPercent(40'000'000, 50'000'000), 80);
}

}  // namespace
}  // namespace quorl
