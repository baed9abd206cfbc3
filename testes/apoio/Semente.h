#pragma once

#include <QRandomGenerator>
#include <QString>
#include <gtest/gtest.h>
#include <string>

// The random inputs of a test come from a generator with a known seed, so that a failure can be
// run again: the seed is fixed unless BRAVENT_TESTE_SEMENTE gives another (to explore with), and
// it is printed with every failure of the test that drew from it.
class AleatorioDoTeste {
public:
    AleatorioDoTeste()
        : m_semente(semente()), m_gerador(m_semente),
          m_rastro(__FILE__, __LINE__,
                   "random inputs from seed " + std::to_string(m_semente) +
                       " (BRAVENT_TESTE_SEMENTE=" + std::to_string(m_semente) + " repeats them)") {}

    QRandomGenerator* operator->() { return &m_gerador; }
    quint32 valor() const { return m_semente; }

private:
    static quint32 semente() {
        bool ok = false;
        const quint32 dada = qEnvironmentVariable("BRAVENT_TESTE_SEMENTE").toUInt(&ok);
        return ok ? dada : 20240517u;
    }

    quint32 m_semente;
    QRandomGenerator m_gerador;
    ::testing::ScopedTrace m_rastro;
};
