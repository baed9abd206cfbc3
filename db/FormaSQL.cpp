#include "FormaSQL.h"

#include <cstring>
#include <limits>

namespace {

bool espaco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool digito(char c) {
    return c >= '0' && c <= '9';
}
bool hexa(char c) {
    return digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Characters of a name, as the engine's tokenizer takes them (bytes of UTF-8 sequences included).
bool letraDeNome(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           (static_cast<unsigned char>(c) >= 0x80);
}
bool caractereDeNome(char c) {
    return letraDeNome(c) || digito(c) || c == '$';
}

// Walks one statement token by token, copying it into the shape and lifting the literals it may.
class Leitor {
public:
    explicit Leitor(const QByteArray& sql) : m_z(sql.constData()), m_n(sql.size()) {}

    std::optional<FormaSQL> ler(const QByteArray& original) {
        while (m_i < m_n) {
            if (!passo())
                return std::nullopt;
        }
        if (m_primeira || m_profundidade != 0)
            return std::nullopt;
        if (m_parametrosProprios || m_forma.valores.isEmpty())
            return FormaSQL{original, {}};
        m_forma.texto.append(m_z + m_copiado, m_n - m_copiado);
        return std::move(m_forma);
    }

private:
    // One token; false when the text is not one this shape can stand for.
    bool passo() {
        const char c = m_z[m_i];
        if (espaco(c)) {
            copiar(1);
            return true;
        }
        if (c == '-' && proximo(1) == '-') {
            qsizetype fim = m_i;
            while (fim < m_n && m_z[fim] != '\n')
                ++fim;
            copiar(fim - m_i);
            return true;
        }
        if (c == '/' && proximo(1) == '*') {
            const qsizetype fim = QByteArrayView(m_z, m_n).indexOf("*/", m_i + 2);
            if (fim < 0)
                return false;
            copiar(fim + 2 - m_i);
            return true;
        }
        if (m_fim) // only blanks and remarks may follow the statement's end
            return false;
        if (c == '\'')
            return texto();
        if (c == '"' || c == '`')
            return citado(c, c);
        if (c == '[')
            return citado('[', ']');
        if (digito(c) || (c == '.' && digito(proximo(1))))
            return numero();
        if ((c == 'x' || c == 'X') && proximo(1) == '\'') {
            copiar(1); // a blob literal stays as written
            return citado('\'', '\'');
        }
        if (letraDeNome(c))
            return palavra();
        if (c == '?' || c == ':' || c == '@' || c == '$' || c == '#') {
            m_parametrosProprios = true;
            copiar(1);
            return true;
        }
        if (c == '(') {
            ++m_profundidade;
        } else if (c == ')') {
            if (--m_profundidade < 0)
                return false;
            while (!m_listas.isEmpty() && m_listas.last() > m_profundidade)
                m_listas.removeLast();
        } else if (c == ';' && m_profundidade == 0) {
            m_fim = true;
        }
        copiar(1);
        return true;
    }

    char proximo(qsizetype deslocamento) const {
        return m_i + deslocamento < m_n ? m_z[m_i + deslocamento] : '\0';
    }
    // The text is copied into the shape a stretch at a time, when a literal is lifted.
    void copiar(qsizetype quantos) { m_i += quantos; }
    bool podeLevantar() const { return !m_primeira && !m_parar && m_listas.isEmpty(); }
    void levantar(ValorLiteral valor, qsizetype tamanho) {
        if (m_forma.texto.isEmpty())
            m_forma.texto.reserve(m_n);
        m_forma.texto.append(m_z + m_copiado, m_i - m_copiado).append('?');
        m_copiado = m_i + tamanho;
        m_forma.valores.append(std::move(valor));
        m_i += tamanho;
    }

    // A name or a quoted name, copied as it stands; abre/fecha are the quotes, a doubled closing
    // quote stands for itself.
    bool citado(char abre, char fecha) {
        qsizetype j = m_i + 1;
        for (;;) {
            if (j >= m_n)
                return false;
            if (m_z[j] == fecha) {
                if (abre != '[' && j + 1 < m_n && m_z[j + 1] == fecha) {
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        copiar(j + 1 - m_i);
        return true;
    }

    bool texto() {
        QByteArray valor;
        qsizetype j = m_i + 1;
        for (;;) {
            const char* aspas = static_cast<const char*>(memchr(m_z + j, '\'', m_n - j));
            if (!aspas)
                return false;
            const qsizetype k = aspas - m_z;
            valor.append(m_z + j, k - j);
            if (k + 1 < m_n && m_z[k + 1] == '\'') {
                valor.append('\'');
                j = k + 2;
                continue;
            }
            j = k + 1;
            break;
        }
        const qsizetype tamanho = j - m_i;
        if (!podeLevantar()) {
            copiar(tamanho);
            return true;
        }
        levantar({ValorLiteral::Tipo::Texto, 0, std::move(valor)}, tamanho);
        return true;
    }

    // The engine's rules for a number: digits, a fraction, an exponent; a hexadecimal integer; a
    // name character right after makes the token invalid.
    bool numero() {
        qsizetype j = m_i;
        bool real = false;
        if (m_z[j] == '0' && (proximo(1) == 'x' || proximo(1) == 'X') && hexa(proximo(2))) {
            j += 3;
            while (j < m_n && hexa(m_z[j]))
                ++j;
            if (j < m_n && caractereDeNome(m_z[j]))
                return false;
            copiar(j - m_i); // a hexadecimal integer stays as written
            return true;
        }
        while (j < m_n && digito(m_z[j]))
            ++j;
        if (j < m_n && m_z[j] == '.') {
            real = true;
            ++j;
            while (j < m_n && digito(m_z[j]))
                ++j;
        }
        if (j < m_n && (m_z[j] == 'e' || m_z[j] == 'E') &&
            ((j + 1 < m_n && digito(m_z[j + 1])) ||
             (j + 2 < m_n && (m_z[j + 1] == '+' || m_z[j + 1] == '-') && digito(m_z[j + 2])))) {
            real = true;
            j += 2;
            while (j < m_n && digito(m_z[j]))
                ++j;
        }
        if (j < m_n && caractereDeNome(m_z[j]))
            return false;
        const qsizetype tamanho = j - m_i;
        if (!podeLevantar()) {
            copiar(tamanho);
            return true;
        }
        if (real) {
            levantar({ValorLiteral::Tipo::Real, 0, QByteArray(m_z + m_i, tamanho)}, tamanho);
            return true;
        }
        quint64 inteiro = 0;
        for (qsizetype k = m_i; k < j; ++k) {
            if (inteiro > (quint64(std::numeric_limits<qint64>::max()) - (m_z[k] - '0')) / 10) {
                // Too large for an integer: the engine reads it as a real of its own making.
                copiar(tamanho);
                return true;
            }
            inteiro = inteiro * 10 + quint64(m_z[k] - '0');
        }
        levantar({ValorLiteral::Tipo::Inteiro, qint64(inteiro), {}}, tamanho);
        return true;
    }

    bool palavra() {
        qsizetype j = m_i;
        while (j < m_n && caractereDeNome(m_z[j]))
            ++j;
        const QByteArrayView p(m_z + m_i, j - m_i);
        // Most names are no keyword's length: those need no comparison.
        auto eh = [&p](QByteArrayView chave) {
            return p.size() == chave.size() && p.compare(chave, Qt::CaseInsensitive) == 0;
        };
        if (m_primeira) {
            if (!eh("SELECT") && !eh("INSERT") && !eh("UPDATE") && !eh("DELETE") && !eh("REPLACE"))
                return false;
            m_primeira = false;
        }
        if (p.size() >= 4 && p.size() <= 9) {
            if (eh("SELECT"))
                m_listas.append(m_profundidade);
            else if (eh("FROM") && !m_listas.isEmpty() && m_listas.last() == m_profundidade)
                m_listas.removeLast();
            else if (eh("ORDER") || eh("GROUP") || eh("RETURNING"))
                m_parar = true;
        }
        copiar(j - m_i);
        return true;
    }

    const char* m_z;
    qsizetype m_n;
    qsizetype m_i = 0;
    qsizetype m_copiado = 0; // the text before this is in the shape
    FormaSQL m_forma;
    int m_profundidade = 0;
    QList<int> m_listas; // depths of the SELECT result lists being read
    bool m_primeira = true;
    bool m_parar = false;
    bool m_fim = false;
    bool m_parametrosProprios = false;
};

} // namespace

std::optional<FormaSQL> formaSQL(const QByteArray& sql) {
    return Leitor(sql).ler(sql);
}
