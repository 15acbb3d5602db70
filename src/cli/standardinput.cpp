/*
 * Passes each piece on, then the end once; later calls do nothing.
 */
#include "cli/standardinput.h"

void StandardInput::arrived(const QByteArray &data, bool end)
{
    if (m_end)
        return;
    if (!data.isEmpty())
        m_data(data);
    if (end) {
        m_end = true;
        setReading(false);
        m_ended();
    }
}
