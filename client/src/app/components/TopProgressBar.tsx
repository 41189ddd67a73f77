import { useEffect, useRef, useState } from 'react';
import { useAppContext } from '../context/AppContext';

/** A 2 px bar across the top while requests are in flight. */
export function TopProgressBar() {
  const { loading } = useAppContext();
  const pending = loading.filter((entry) => !entry.skip).length;
  const largest = useRef(0);
  const [, force] = useState(0);
  largest.current = Math.max(largest.current, pending);
  useEffect(() => {
    if (pending > 0) return;
    const timer = setTimeout(() => {
      largest.current = 0;
      force((n) => n + 1);
    }, 1000);
    return () => clearTimeout(timer);
  }, [pending]);
  const fill = pending > 0 ? Math.max(10, 100 - (pending / largest.current) * 100) : 100;
  return (
    <div
      className="top-progress"
      data-pending={pending}
      style={{ width: `${fill}%`, opacity: pending > 0 ? 1 : 0 }}
    />
  );
}
