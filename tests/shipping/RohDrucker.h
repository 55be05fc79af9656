#pragma once
// A printer's raw port on 127.0.0.1 for the tests: a listener on a free port
// that keeps every connection's bytes, one entry per connection (one job).
//
//   RohDrucker D;
//   ASSERT_TRUE(D.Starte());
//   ... print to "127.0.0.1:" + QString::number(D.Port()) ...
//   QList<QByteArray> Jobs = D.WarteAufJobs(1);

#include <QByteArray>
#include <QList>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

class RohDrucker {
public:
    ~RohDrucker() { Stoppe(); }

    bool Starte()
    {
        FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
        if (FSocket < 0)
            return false;
        sockaddr_in A{};
        A.sin_family = AF_INET;
        A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        A.sin_port = 0;
        socklen_t L = sizeof A;
        if (::bind(FSocket, reinterpret_cast<sockaddr *>(&A), sizeof A) != 0 || ::listen(FSocket, 8) != 0 ||
            ::getsockname(FSocket, reinterpret_cast<sockaddr *>(&A), &L) != 0)
            return false;
        FPort = ntohs(A.sin_port);
        FLaeuft = true;
        FThread = std::thread([this] { Lauf(); });
        return true;
    }
    // Closes the listener: a later connection is refused.
    void Stoppe()
    {
        if (!FLaeuft.exchange(false))
            return;
        ::shutdown(FSocket, SHUT_RDWR);
        ::close(FSocket);
        if (FThread.joinable())
            FThread.join();
    }
    int Port() const { return FPort; }
    QString Adresse() const { return QStringLiteral("127.0.0.1:") + QString::number(FPort); }

    QList<QByteArray> Jobs()
    {
        std::lock_guard<std::mutex> G(FMutex);
        return FJobs;
    }
    // Waits until Anzahl connections have ended (or the time is up).
    QList<QByteArray> WarteAufJobs(int Anzahl, int TimeoutMs = 10000)
    {
        const auto Ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
        while (Jobs().size() < Anzahl && std::chrono::steady_clock::now() < Ende)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Jobs();
    }

private:
    void Lauf()
    {
        while (FLaeuft) {
            const int Verbindung = ::accept(FSocket, nullptr, nullptr);
            if (Verbindung < 0)
                break;
            QByteArray Daten;
            char Puffer[4096];
            for (;;) {
                const ssize_t n = ::read(Verbindung, Puffer, sizeof Puffer);
                if (n <= 0)
                    break;
                Daten.append(Puffer, int(n));
            }
            ::close(Verbindung);
            std::lock_guard<std::mutex> G(FMutex);
            FJobs << Daten;
        }
    }
    int FSocket = -1;
    int FPort = 0;
    std::atomic<bool> FLaeuft{false};
    std::thread FThread;
    std::mutex FMutex;
    QList<QByteArray> FJobs;
};
