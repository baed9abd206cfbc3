/*
 * Implements the relay with POSIX sockets. The constructor listens on a free loopback port and
 * starts one accepting thread, which starts one thread per client. Each of those opens its own
 * connection to the destination and copies bytes both ways until a side closes or the cut fires.
 * Every loop polls with a 100 ms timeout so it notices m_parar. The destructor joins the accepting
 * thread, which joins all relay threads first.
 */
#include "ProxyTcp.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

int conectar(const QByteArray& host, int porta) {
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* enderecos = nullptr;
    if (getaddrinfo(host.constData(), QByteArray::number(porta).constData(), &dica, &enderecos) != 0)
        return -1;
    int s = -1;
    // Resolved addresses are tried in order until one connects. The result is -1 when resolution
    // or every connect fails.
    for (addrinfo* a = enderecos; a && s < 0; a = a->ai_next) {
        s = socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (s >= 0 && ::connect(s, a->ai_addr, a->ai_addrlen) != 0) {
            close(s);
            s = -1;
        }
    }
    freeaddrinfo(enderecos);
    return s;
}

bool enviarTudo(int s, const char* dados, ssize_t n) {
    while (n > 0) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE ending the
        // test process. Partial sends loop over the rest.
        const ssize_t e = send(s, dados, size_t(n), MSG_NOSIGNAL);
        if (e <= 0)
            return false;
        dados += e;
        n -= e;
    }
    return true;
}

} // namespace

ProxyTcp::ProxyTcp(const QByteArray& hostDestino, int portaDestino)
    : m_host(hostDestino), m_portaDestino(portaDestino) {
    m_escuta = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof endereco;
    // Binding port 0 picks a free port, which getsockname reads back. On any failure m_porta stays
    // 0 and no thread starts.
    if (m_escuta < 0 || bind(m_escuta, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0 ||
        listen(m_escuta, 8) != 0 ||
        getsockname(m_escuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
        return;
    m_porta = ntohs(endereco.sin_port);
    m_linha = std::thread([this] { atender(); });
}

ProxyTcp::~ProxyTcp() {
    // Every polling loop sees the flag within about 100 ms, so the join does not wait on a blocked
    // accept or recv.
    m_parar = true;
    if (m_linha.joinable())
        m_linha.join();
    if (m_escuta >= 0)
        close(m_escuta);
}

void ProxyTcp::atender() {
    std::vector<std::thread> conexoes;
    while (!m_parar) {
        pollfd p{m_escuta, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const int cliente = accept(m_escuta, nullptr, nullptr);
        if (cliente >= 0)
            conexoes.emplace_back([this, cliente] { retransmitir(cliente); });
    }
    for (std::thread& t : conexoes)
        t.join();
}

void ProxyTcp::retransmitir(int cliente) {
    const int servidor = conectar(m_host, m_portaDestino);
    std::vector<char> bloco(1 << 16);
    bool aberto = servidor >= 0;
    while (aberto && !m_parar) {
        pollfd p[2] = {{cliente, POLLIN, 0}, {servidor, POLLIN, 0}};
        if (poll(p, 2, 100) <= 0)
            continue;
        // A hang-up or error also triggers recv, and a recv result of zero or less closes both
        // sides.
        for (int i = 0; i < 2 && aberto; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = recv(p[i].fd, bloco.data(), bloco.size(), 0);
            if (n <= 0) {
                aberto = false;
                break;
            }
            // Only data going in the chosen direction is checked, where i == 1 is the server.
            // exchange(false) lets a single relay thread claim the cut, and the block holding the
            // text is never forwarded.
            if (m_cortar && (i == 1) == m_doServidor &&
                QByteArray::fromRawData(bloco.data(), n).contains(m_corte) && m_cortar.exchange(false)) {
                m_cortou = true;
                aberto = false;
                break;
            }
            aberto = enviarTudo(i == 0 ? servidor : cliente, bloco.data(), n);
        }
    }
    if (servidor >= 0)
        close(servidor);
    // shutdown ends the module's side at once, even before close releases the descriptor.
    shutdown(cliente, SHUT_RDWR);
    close(cliente);
}
