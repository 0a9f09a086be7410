/*
 * Starts a local HTTPS server with a throwaway self-signed certificate and checks that a cloud
 * database read against it stays unanswered. A client that skips verification fetches the
 * catalogue first, which shows that the server answers before the silence towards the database is
 * judged. The handler runs on the server's thread, so requests are counted in an atomic, and the
 * count goes back to zero between the two clients.
 */
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "tests/cloud/CloudTestSupport.h"

namespace tessary::testing {
namespace {

// A server with a certificate nobody vouches for must never be trusted: the read waits, the
// request never reaches the server, and nothing is stored.
TEST(TlsVerification, UntrustedCertificateIsRefused) {
    QTemporaryDir dir;
    const QString key = dir.filePath("key.pem"), certificate = dir.filePath("cert.pem");
    QProcess openssl;
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate,
                              "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    // A machine without a usable openssl program skips the test instead of failing it; 30000 ms
    // bounds the wait for the key.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) GTEST_SKIP() << "openssl cannot make a certificate";

    httplib::SSLServer server(certificate.toLocal8Bit().constData(), key.toLocal8Bit().constData());
    std::atomic<int> requests{0};
    server.Get("/catalogue.json", [&](const httplib::Request&, httplib::Response& response) {
        ++requests;
        response.set_content(kTwoWords, "application/json");
    });
    // Binding comes before the thread starts, because the port chosen by the system is needed
    // below to build the address.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    {  // The server itself works for a client that skips verification.
        httplib::SSLClient client("127.0.0.1", port);
        client.enable_server_certificate_verification(false);
        const auto response = client.Get("/catalogue.json");
        ASSERT_TRUE(response);
        EXPECT_EQ(response->status, 200);
        // The request just made was counted; without the reset the zero expected of the database
        // would not hold.
        requests = 0;
    }

    {
        QtCloudDatabase database(
            fastOptions(QUrl(QStringLiteral("https://127.0.0.1:%1/catalogue.json").arg(port)), dir.filePath("data")));
        database.setPersistenceEnabled(true);
        QSignalSpy retries(&database, &QtCloudDatabase::readRetryScheduled);
        auto reference = database.rootReference();
        reference->keepSynced(true);
        auto read = startRead(*reference);
        // Two scheduled retries mean that attempts have already failed, so the zeros below are not
        // just read too early.
        EXPECT_TRUE(QTest::qWaitFor([&] { return retries.size() >= 2; }, kWaitMs));
        EXPECT_EQ(read->answers, 0);
        EXPECT_EQ(requests, 0);
        EXPECT_FALSE(database.onDeviceCopy().exists());
    }
    // Stopping makes the listening call return, which the join waits for.
    server.stop();
    thread.join();
}

}  // namespace
}  // namespace tessary::testing
