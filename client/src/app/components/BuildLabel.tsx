import { toLocalZone } from '../../services/core/formats/toLocalZone';

/** A faint build stamp in the bottom-left corner. */
export function BuildLabel() {
  const date = __TOVU_BUILD__.buildDate;
  if (!date) return null;
  return <div className="build-label">build: {toLocalZone(date).format('DD-MM-YYYYTHH:mmZ')}</div>;
}
